// German (Deutsch): written by an AI assistant for the orbital-kick developers,
// not yet checked by a native speaker. Corrections from native speakers
// are welcome: each line is one text, by its key in app/texts.h.
#include "app/texts/texts.h"

namespace app {

// constexpr, so the check below runs as it compiles.
extern constexpr TextTable germantexts{{
    {Text::readouttitle, "Bahn des Testkörpers"},
    {Text::toolstitle, "Lernwerkzeuge"},
    {Text::distance, "Abstand"},
    {Text::speed, "Geschwindigkeit"},
    {Text::energy, "Energie"},
    {Text::semimajoraxis, "große Halbachse"},
    {Text::eccentricity, "Exzentrizität"},
    {Text::periapsis, "Periapsis"},
    {Text::apoapsis, "Apoapsis"},
    {Text::period, "Umlaufzeit"},
    {Text::lastkick, "letzter Schub"},
    {Text::time, "Zeit"},
    {Text::stepspersecond, "Schritte/s"},
    {Text::bound, "gebunden"},
    {Text::escaping, "entweichend"},
    {Text::collisionbanner,
     "Zusammenstoß: Die Körper sind eingefroren. Drücke 1 zum Zurücksetzen."},
    {Text::escapebanner,
     "Der Testkörper entweicht: Er kommt nicht zurück. Drücke 1 zum Zurücksetzen."},
    {Text::legendpair, "{1}/{2}: Schub {3}/{4}"},
    {Text::legendreset, "{1}: {2}"},
    {Text::legendmouse, "Rechts ziehen: drehen   Links+rechts ziehen oder Mausrad: zoomen"},
    {Text::legendpanel, "Leiste rechts (Tab, Leertaste): dieselben Befehle als Knöpfe, Pause, ein "
                        "Schritt, Zeitlupe, was jeder Schub bewirken würde, der Abstandsverlauf"},
    {Text::prograde, "prograd"},
    {Text::retrograde, "retrograd"},
    {Text::inward, "nach innen"},
    {Text::outward, "nach außen"},
    {Text::reset, "zurücksetzen"},
    {Text::controlup, "Prograder Schub (Up)"},
    {Text::controldown, "Retrograder Schub (Down)"},
    {Text::controlleft, "Schub nach innen (Left)"},
    {Text::controlright, "Schub nach außen (Right)"},
    {Text::controlreset, "Zurück zur Startbahn (1)"},
    {Text::wholeorbit, "Ganze Bahn"},
    {Text::pause, "Pause"},
    {Text::controlstep, "Schritt: ein Zeitschritt"},
    {Text::fullspeed, "Volle Geschwindigkeit"},
    {Text::quarterspeed, "Viertel Geschwindigkeit"},
    {Text::sixteenthspeed, "Sechzehntel Geschwindigkeit"},
    {Text::fourtimesspeed, "Vierfache Geschwindigkeit"},
    {Text::sixteentimesspeed, "Sechzehnfache Geschwindigkeit"},
    {Text::previewkicks, "Schübe vorschauen"},
    {Text::projectortheme, "Beamer-Darstellung"},
    {Text::vectors, "Vektoren"},
    {Text::energyview, "Energie"},
    {Text::resume, "Weiter"},
    {Text::step, "Schritt"},
    {Text::speedrow, "Tempo"},
    {Text::arrowscales, "Pfeile: Geschwindigkeit × {1}, Anziehung × {2}"},
    {Text::previewkick, "Schub"},
    {Text::previewperiapsis, "Peri."},
    {Text::previewapoapsis, "Apo."},
    {Text::falls, "stürzt"},
    {Text::escapes, "entweicht"},
    {Text::energytitle, "Energie pro Masseneinheit"},
    {Text::kinetic, "kinetisch"},
    {Text::potential, "potenziell"},
    {Text::total, "gesamt"},
    {Text::openorbit, "offene Bahn"},
    {Text::charttitle, "Abstand zum Zentralkörper in den letzten {1} Zeiteinheiten"},
    {Text::language, "Sprache"},
    {Text::markerdistance, "Abstand {1}"},
    {Text::about, "Über"},
    {Text::abouttitle, "Über orbital-kick"},
    {Text::aboutlicence, "Freie Software unter der MIT-Lizenz. Sie besteht aus den unten genannten "
                         "Teilen, jeder unter seiner eigenen Lizenz."},
    {Text::aboutclose, "Schließen"},
    {Text::saidkick, "Schub."},
    {Text::saidup, "Prograder Schub."},
    {Text::saiddown, "Retrograder Schub."},
    {Text::saidleft, "Schub nach innen."},
    {Text::saidright, "Schub nach außen."},
    {Text::saidkicks, "{1} Schübe."},
    {Text::saidkickslast, "{1} Schübe, der letzte {2}."},
    {Text::saidopenorbit,
     "Neue Bahn: offen, Periapsis {1}: Der Testkörper entweicht und kommt nicht zurück."},
    {Text::saidorbit, "Neue Bahn: Periapsis {1}, Apoapsis {2}, Umlaufzeit {3}."},
    {Text::saidpaused, "Angehalten: Die Zeit steht still."},
    {Text::saidrunning, "Läuft wieder."},
    {Text::saidreset, "Zurück auf der Startbahn."},
    {Text::saidstillfrozen, "Die Körper bleiben eingefroren. Drücke 1 zum Zurücksetzen."},
    {Text::saidspeed, "{1}."},
    {Text::linkcopied, "Link kopiert"},
    {Text::linktoolong, "Zu viele Schübe oder Schritte für einen Link: Drücke 1 und fange neu an"},
    {Text::pagescene, "Die Szene: ein Testkörper auf einer Bahn um einen Zentralkörper"},
    {Text::pagedescription,
     "Der Zentralkörper ist in der Mitte, und der Testkörper umkreist ihn mit einer Spur hinter "
     "sich; eine Linie zeigt die Bahn, auf der er gerade ist, und ein Schub erscheint als Pfeil. "
     "Die Pfeiltasten geben dem Testkörper einen Schub und 1 setzt ihn zurück, wo auch immer der "
     "Fokus ist; die folgenden Lernwerkzeuge tun dasselbe und mehr, und die Tabelle danach nennt "
     "die Zahlen der Bahn."},
    {Text::pagelinknotice,
     "Der Link konnte nicht gelesen werden, daher beginnt die Demo von vorn."},
    {Text::pageclosenotice, "Hinweis schließen"},
    {Text::pagecopylink, "Link kopieren"},
    {Text::pagelinkfield, "Der Link zu diesem Moment"},
    {Text::pagenowebgl2,
     "Diese Demo zeichnet ihre 3D-Szene mit WebGL 2, das dieser Browser nicht anbietet oder "
     "abgeschaltet hat. Bitte öffne die Seite in einem aktuellen Browser (Chrome, Edge, Firefox "
     "oder Safari, auf dem neuesten Stand) mit erlaubter Hardwarebeschleunigung."},
    {Text::pagecannotdraw,
     "Diese Demo kann ihre 3D-Szene in diesem Browser nicht zeichnen. Bitte öffne die Seite in "
     "einem anderen aktuellen Browser (Chrome, Edge, Firefox oder Safari). Was schiefging: {1}"},
    {Text::pagecontextlost, "Der Browser hat das Zeichnen der 3D-Szene zurückgenommen (Tablets tun "
                            "das mit Seiten im Hintergrund). Die Seite startet neu, sobald der "
                            "Browser es erlaubt; falls nicht, lade die Seite neu."},
    {Text::pagenotices, "Hinweise"},
    // Embedding in a course page, and a moment on the desktop.
    {Text::aboutmoment,
     "orbital-kick --moment TEXT startet beim Moment eines Links, der auf ?m=TEXT endet."},
    {Text::pageembednotice, "Die Einstellungen der Kursseite in dieser Adresse konnten nicht "
                            "gelesen werden und bleiben unbeachtet."},
}};
static_assert(complete(germantexts), "a key is missing or out of place");

} // namespace app
