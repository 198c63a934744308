// Spanish (español): written by an AI assistant for the orbital-kick developers,
// not yet checked by a native speaker. Corrections from native speakers
// are welcome: each line is one text, by its key in app/texts.h.
#include "app/texts/texts.h"

namespace app {

// constexpr, so the check below runs as it compiles.
extern constexpr TextTable spanishtexts{{
    {Text::readouttitle, "Órbita del cuerpo de prueba"},
    {Text::toolstitle, "Herramientas didácticas"},
    {Text::distance, "distancia"},
    {Text::speed, "velocidad"},
    {Text::energy, "energía"},
    {Text::semimajoraxis, "semieje mayor"},
    {Text::eccentricity, "excentricidad"},
    {Text::periapsis, "periapsis"},
    {Text::apoapsis, "apoapsis"},
    {Text::period, "período"},
    {Text::lastkick, "último impulso"},
    {Text::time, "tiempo"},
    {Text::stepspersecond, "pasos/s"},
    {Text::bound, "ligada"},
    {Text::escaping, "escapa"},
    {Text::collisionbanner, "Colisión: los cuerpos están congelados. Pulsa 1 para reiniciar."},
    {Text::escapebanner, "El cuerpo de prueba está escapando: no volverá. Pulsa 1 para reiniciar."},
    {Text::legendpair, "{1}/{2}: impulso {3}/{4}"},
    {Text::legendreset, "{1}: {2}"},
    {Text::legendmouse,
     "Arrastrar con el botón derecho: girar   Arrastrar con ambos botones o rueda: zoom"},
    {Text::legendpanel,
     "Panel de la derecha (Tab, Espacio): los mismos comandos como botones, pausa, un paso, cámara "
     "lenta, qué haría cada impulso, la gráfica de distancia"},
    {Text::prograde, "progrado"},
    {Text::retrograde, "retrógrado"},
    {Text::inward, "hacia dentro"},
    {Text::outward, "hacia fuera"},
    {Text::reset, "reiniciar"},
    {Text::controlup, "Impulso progrado (Up)"},
    {Text::controldown, "Impulso retrógrado (Down)"},
    {Text::controlleft, "Impulso hacia dentro (Left)"},
    {Text::controlright, "Impulso hacia fuera (Right)"},
    {Text::controlreset, "Volver a la órbita inicial (1)"},
    {Text::wholeorbit, "Órbita completa"},
    {Text::pause, "Pausa"},
    {Text::controlstep, "Paso: un paso de tiempo"},
    {Text::fullspeed, "Velocidad normal"},
    {Text::quarterspeed, "Un cuarto de velocidad"},
    {Text::sixteenthspeed, "Un dieciseisavo de velocidad"},
    {Text::fourtimesspeed, "Cuatro veces más rápido"},
    {Text::sixteentimesspeed, "Dieciséis veces más rápido"},
    {Text::previewkicks, "Vista previa de impulsos"},
    {Text::projectortheme, "Tema para proyector"},
    {Text::vectors, "Vectores"},
    {Text::energyview, "Energía"},
    {Text::resume, "Reanudar"},
    {Text::step, "Paso"},
    {Text::speedrow, "Velocidad"},
    {Text::arrowscales, "Flechas: velocidad × {1}, atracción × {2}"},
    {Text::previewkick, "impulso"},
    {Text::previewperiapsis, "peri."},
    {Text::previewapoapsis, "apo."},
    {Text::falls, "cae"},
    {Text::escapes, "escapa"},
    {Text::energytitle, "Energía por unidad de masa"},
    {Text::kinetic, "cinética"},
    {Text::potential, "potencial"},
    {Text::total, "total"},
    {Text::openorbit, "órbita abierta"},
    {Text::charttitle, "Distancia al cuerpo central en las últimas {1} unidades de tiempo"},
    {Text::language, "Idioma"},
    {Text::markerdistance, "distancia {1}"},
    {Text::about, "Acerca de"},
    {Text::abouttitle, "Acerca de orbital-kick"},
    {Text::aboutlicence, "Software libre bajo la licencia MIT. Está hecho con las partes que se "
                         "indican abajo, cada una bajo su propia licencia."},
    {Text::aboutclose, "Cerrar"},
    {Text::saidkick, "Impulso."},
    {Text::saidup, "Impulso progrado."},
    {Text::saiddown, "Impulso retrógrado."},
    {Text::saidleft, "Impulso hacia dentro."},
    {Text::saidright, "Impulso hacia fuera."},
    {Text::saidkicks, "{1} impulsos."},
    {Text::saidkickslast, "{1} impulsos, el último {2}."},
    {Text::saidopenorbit,
     "Nueva órbita: abierta, periapsis {1}: el cuerpo de prueba escapa y no volverá."},
    {Text::saidorbit, "Nueva órbita: periapsis {1}, apoapsis {2}, período {3}."},
    {Text::saidpaused, "En pausa: el tiempo está detenido."},
    {Text::saidrunning, "En marcha de nuevo."},
    {Text::saidreset, "De vuelta a la órbita inicial."},
    {Text::saidstillfrozen, "Los cuerpos siguen congelados. Pulsa 1 para reiniciar."},
    {Text::saidspeed, "{1}."},
    {Text::linkcopied, "Enlace copiado"},
    {Text::linktoolong, "Demasiados impulsos o pasos para un enlace: pulsa 1 y empieza de nuevo"},
    {Text::pagescene, "La escena: un cuerpo de prueba en órbita alrededor de un cuerpo central"},
    {Text::pagedescription,
     "El cuerpo central está en el medio y el cuerpo de prueba gira a su alrededor dejando una "
     "estela; una línea muestra la órbita en la que está ahora, y un impulso se muestra como una "
     "flecha. Las teclas de flecha dan impulsos al cuerpo de prueba y 1 lo reinicia, esté donde "
     "esté el foco; las herramientas didácticas que siguen hacen lo mismo y más, y la tabla que "
     "viene después da las cifras de la órbita."},
    {Text::pagelinknotice,
     "No se pudo leer el enlace, así que la demostración empieza desde el principio."},
    {Text::pageclosenotice, "Cerrar el aviso"},
    {Text::pagecopylink, "Copiar enlace"},
    {Text::pagelinkfield, "El enlace a este momento"},
    {Text::pagenowebgl2,
     "Esta demostración dibuja su escena 3D con WebGL 2, que este navegador no ofrece o tiene "
     "desactivado. Abre la página en un navegador actual (Chrome, Edge, Firefox o Safari, "
     "actualizado) con la aceleración por hardware permitida."},
    {Text::pagecannotdraw,
     "Esta demostración no puede dibujar su escena 3D en este navegador. Abre la página en otro "
     "navegador actual (Chrome, Edge, Firefox o Safari). Qué falló: {1}"},
    {Text::pagecontextlost,
     "El navegador ha retirado el dibujo de la escena 3D (las tabletas lo hacen con las páginas "
     "que quedan en segundo plano). La página vuelve a empezar en cuanto el navegador lo permita; "
     "si no lo hace, recarga la página."},
    {Text::pagenotices, "Avisos"},
    // Embedding in a course page, and a moment on the desktop.
    {Text::aboutmoment,
     "orbital-kick --moment TEXTO empieza en el momento de un enlace que acaba en ?m=TEXTO."},
    {Text::pageembednotice, "No se pudieron leer los ajustes de la página del curso en esta "
                            "dirección, así que se omiten."},
}};
static_assert(complete(spanishtexts), "a key is missing or out of place");

} // namespace app
