// French (français): written by an AI assistant for the orbital-kick developers,
// not yet checked by a native speaker. Corrections from native speakers
// are welcome: each line is one text, by its key in app/texts.h.
#include "app/texts/texts.h"

namespace app {

// constexpr, so the check below runs as it compiles.
extern constexpr TextTable frenchtexts{{
    {Text::readouttitle, "Orbite du corps test"},
    {Text::toolstitle, "Outils pédagogiques"},
    {Text::distance, "distance"},
    {Text::speed, "vitesse"},
    {Text::energy, "énergie"},
    {Text::semimajoraxis, "demi-grand axe"},
    {Text::eccentricity, "excentricité"},
    {Text::periapsis, "périapside"},
    {Text::apoapsis, "apoapside"},
    {Text::period, "période"},
    {Text::lastkick, "dernière poussée"},
    {Text::time, "temps"},
    {Text::stepspersecond, "pas/s"},
    {Text::bound, "liée"},
    {Text::escaping, "s'échappe"},
    {Text::collisionbanner, "Collision : les corps sont figés. Appuyez sur 1 pour recommencer."},
    {Text::escapebanner,
     "Le corps test s'échappe : il ne reviendra pas. Appuyez sur 1 pour recommencer."},
    {Text::legendpair, "{1}/{2} : poussée {3}/{4}"},
    {Text::legendreset, "{1} : {2}"},
    {Text::legendmouse,
     "Glisser clic droit : tourner   Glisser clic gauche+droit ou molette : zoomer"},
    {Text::legendpanel, "Panneau de droite (Tab, Espace) : les mêmes commandes en boutons, pause, "
                        "un pas, ralenti, l'effet de chaque poussée, la courbe de distance"},
    {Text::prograde, "prograde"},
    {Text::retrograde, "rétrograde"},
    {Text::inward, "vers l'intérieur"},
    {Text::outward, "vers l'extérieur"},
    {Text::reset, "recommencer"},
    {Text::controlup, "Poussée prograde (Up)"},
    {Text::controldown, "Poussée rétrograde (Down)"},
    {Text::controlleft, "Poussée vers l'intérieur (Left)"},
    {Text::controlright, "Poussée vers l'extérieur (Right)"},
    {Text::controlreset, "Retour à l'orbite de départ (1)"},
    {Text::wholeorbit, "Orbite entière"},
    {Text::pause, "Pause"},
    {Text::controlstep, "Pas : un pas de temps"},
    {Text::fullspeed, "Vitesse normale"},
    {Text::quarterspeed, "Quart de vitesse"},
    {Text::sixteenthspeed, "Seizième de vitesse"},
    {Text::fourtimesspeed, "Quatre fois plus vite"},
    {Text::sixteentimesspeed, "Seize fois plus vite"},
    {Text::previewkicks, "Aperçu des poussées"},
    {Text::projectortheme, "Thème projecteur"},
    {Text::vectors, "Vecteurs"},
    {Text::energyview, "Énergie"},
    {Text::resume, "Reprendre"},
    {Text::step, "Pas"},
    {Text::speedrow, "Vitesse"},
    {Text::arrowscales, "Flèches : vitesse × {1}, attraction × {2}"},
    {Text::previewkick, "poussée"},
    {Text::previewperiapsis, "péri."},
    {Text::previewapoapsis, "apo."},
    {Text::falls, "chute"},
    {Text::escapes, "s'échappe"},
    {Text::energytitle, "Énergie par unité de masse"},
    {Text::kinetic, "cinétique"},
    {Text::potential, "potentielle"},
    {Text::total, "totale"},
    {Text::openorbit, "orbite ouverte"},
    {Text::charttitle, "Distance au corps central sur les {1} dernières unités de temps"},
    {Text::language, "Langue"},
    {Text::markerdistance, "distance {1}"},
    {Text::about, "À propos"},
    {Text::abouttitle, "À propos d'orbital-kick"},
    {Text::aboutlicence, "Logiciel libre sous licence MIT. Il est fait des composants listés "
                         "ci-dessous, chacun sous sa propre licence."},
    {Text::aboutclose, "Fermer"},
    {Text::saidkick, "Poussée."},
    {Text::saidup, "Poussée prograde."},
    {Text::saiddown, "Poussée rétrograde."},
    {Text::saidleft, "Poussée vers l'intérieur."},
    {Text::saidright, "Poussée vers l'extérieur."},
    {Text::saidkicks, "{1} poussées."},
    {Text::saidkickslast, "{1} poussées, la dernière {2}."},
    {Text::saidopenorbit,
     "Nouvelle orbite : ouverte, périapside {1} : le corps test s'échappe et ne reviendra pas."},
    {Text::saidorbit, "Nouvelle orbite : périapside {1}, apoapside {2}, période {3}."},
    {Text::saidpaused, "En pause : le temps est arrêté."},
    {Text::saidrunning, "Reprise."},
    {Text::saidreset, "Retour à l'orbite de départ."},
    {Text::saidstillfrozen, "Les corps restent figés. Appuyez sur 1 pour recommencer."},
    {Text::saidspeed, "{1}."},
    {Text::linkcopied, "Lien copié"},
    {Text::linktoolong, "Trop de poussées ou de pas pour un lien : appuyez sur 1 et recommencez"},
    {Text::pagescene, "La scène : un corps test en orbite autour d'un corps central"},
    {Text::pagedescription,
     "Le corps central est au milieu et le corps test tourne autour, suivi d'une traînée ; une "
     "ligne montre l'orbite sur laquelle il se trouve, et une poussée apparaît sous forme de "
     "flèche. Les touches fléchées donnent une poussée au corps test et 1 le remet au départ, où "
     "que soit le focus ; les outils pédagogiques qui suivent font de même et davantage, et le "
     "tableau qui vient ensuite donne les valeurs de l'orbite."},
    {Text::pagelinknotice,
     "Le lien n'a pas pu être lu : la démonstration commence donc depuis le début."},
    {Text::pageclosenotice, "Fermer l'avis"},
    {Text::pagecopylink, "Copier le lien"},
    {Text::pagelinkfield, "Le lien vers ce moment"},
    {Text::pagenowebgl2,
     "Cette démonstration dessine sa scène 3D avec WebGL 2, que ce navigateur n'offre pas ou a "
     "désactivé. Ouvrez la page dans un navigateur récent (Chrome, Edge, Firefox ou Safari, à "
     "jour) avec l'accélération matérielle autorisée."},
    {Text::pagecannotdraw, "Cette démonstration ne peut pas dessiner sa scène 3D dans ce "
                           "navigateur. Ouvrez la page dans un autre navigateur récent (Chrome, "
                           "Edge, Firefox ou Safari). Ce qui n'a pas fonctionné : {1}"},
    {Text::pagecontextlost, "Le navigateur a repris le dessin de la scène 3D (les tablettes le "
                            "font pour les pages laissées en arrière-plan). La page redémarre dès "
                            "que le navigateur le permet ; sinon, rechargez la page."},
    {Text::pagenotices, "Mentions"},
    // Embedding in a course page, and a moment on the desktop.
    {Text::aboutmoment,
     "orbital-kick --moment TEXTE démarre au moment d'un lien qui finit par ?m=TEXTE."},
    {Text::pageembednotice, "Les réglages de la page de cours dans cette adresse n'ont pas pu être "
                            "lus : ils sont ignorés."},
}};
static_assert(complete(frenchtexts), "a key is missing or out of place");

} // namespace app
