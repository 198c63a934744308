// English: the demo's own texts, written by its developers, and every other
// language's fallback.
#include "app/texts.h"

namespace app {

// constexpr, so the check below runs as it compiles.
extern constexpr TextTable englishtexts{{
    {Text::readouttitle, "Orbit of the test body"},
    {Text::toolstitle, "Teaching tools"},
    {Text::distance, "distance"},
    {Text::speed, "speed"},
    {Text::energy, "energy"},
    {Text::semimajoraxis, "semi-major axis"},
    {Text::eccentricity, "eccentricity"},
    {Text::periapsis, "periapsis"},
    {Text::apoapsis, "apoapsis"},
    {Text::period, "period"},
    {Text::lastkick, "last kick"},
    {Text::time, "time"},
    {Text::stepspersecond, "steps/s"},
    {Text::bound, "bound"},
    {Text::escaping, "escaping"},
    {Text::collisionbanner, "Collision: the bodies are frozen. Press 1 to reset."},
    {Text::escapebanner, "The test body is escaping: it will not come back. Press 1 to reset."},
    {Text::legendpair, "{1}/{2}: {3}/{4} kick"},
    {Text::legendreset, "{1}: {2}"},
    {Text::legendmouse, "Right drag: turn   Left+right drag or wheel: zoom"},
    {Text::legendpanel, "Panel at the right (Tab, Space): the same commands as buttons, pause, "
                        "one step, slow motion, what each kick would do, the distance plot"},
    {Text::prograde, "prograde"},
    {Text::retrograde, "retrograde"},
    {Text::inward, "inward"},
    {Text::outward, "outward"},
    {Text::reset, "reset"},
    {Text::controlup, "Prograde kick (Up)"},
    {Text::controldown, "Retrograde kick (Down)"},
    {Text::controlleft, "Inward kick (Left)"},
    {Text::controlright, "Outward kick (Right)"},
    {Text::controlreset, "Reset to the start orbit (1)"},
    {Text::pause, "Pause"},
    {Text::controlstep, "Step: one step of time"},
    {Text::fullspeed, "Full speed"},
    {Text::quarterspeed, "Quarter speed"},
    {Text::sixteenthspeed, "Sixteenth speed"},
    {Text::previewkicks, "Preview kicks"},
    {Text::projectortheme, "Projector theme"},
    {Text::vectors, "Vectors"},
    {Text::energyview, "Energy"},
    {Text::resume, "Resume"},
    {Text::step, "Step"},
    {Text::speedrow, "Speed"},
    {Text::arrowscales, "Arrows: velocity \xC3\x97 {1}, pull \xC3\x97 {2}"},
    {Text::previewkick, "kick"},
    {Text::previewperiapsis, "peri."},
    {Text::previewapoapsis, "apo."},
    {Text::falls, "falls"},
    {Text::escapes, "escapes"},
    {Text::energytitle, "Energy per unit mass"},
    {Text::kinetic, "kinetic"},
    {Text::potential, "potential"},
    {Text::total, "total"},
    {Text::openorbit, "open orbit"},
    {Text::charttitle, "Distance from the central body over the last {1} time units"},
    {Text::language, "Language"},
    {Text::languagenow, "Language: {1}"},
    {Text::saidkick, "Kick."},
    {Text::saidup, "Prograde kick."},
    {Text::saiddown, "Retrograde kick."},
    {Text::saidleft, "Inward kick."},
    {Text::saidright, "Outward kick."},
    {Text::saidkicks, "{1} kicks."},
    {Text::saidkickslast, "{1} kicks, the last {2}."},
    {Text::saidopenorbit,
     "New orbit: open, periapsis {1}: the test body escapes and will not come back."},
    {Text::saidorbit, "New orbit: periapsis {1}, apoapsis {2}, period {3}."},
    {Text::saidpaused, "Paused: time stands still."},
    {Text::saidrunning, "Running again."},
    {Text::saidreset, "Reset to the start orbit."},
    {Text::saidstillfrozen, "The bodies stay frozen. Press 1 to reset."},
    {Text::saidspeed, "{1}."},
    {Text::linkcopied, "Link copied"},
    {Text::linktoolong, "Too many kicks or steps for a link: press 1 and start again"},
    {Text::pagescene, "The scene: a test body orbiting a central body"},
    {Text::pagedescription,
     "The central body is in the middle and the test body goes round it with a trail behind it; "
     "a line shows the orbit it is on now, and a kick shows as an arrow. The arrow keys kick the "
     "test body and 1 resets it, wherever the focus is; the teaching tools that follow do the "
     "same and more, and the table after them gives the orbit's figures."},
    {Text::pagelinknotice, "The link could not be read, so the demo starts from the beginning."},
    {Text::pageclosenotice, "Close the notice"},
    {Text::pagecopylink, "Copy link"},
    {Text::pagelinkfield, "The link to this moment"},
    {Text::pagenowebgl2,
     "This demonstration draws its 3D scene with WebGL 2, which this browser does not offer or "
     "has switched off. Please open the page in a current browser (Chrome, Edge, Firefox or "
     "Safari, kept up to date) with hardware acceleration allowed."},
    {Text::pagecannotdraw,
     "This demonstration cannot draw its 3D scene in this browser. Please open the page in "
     "another current browser (Chrome, Edge, Firefox or Safari). What went wrong: {1}"},
    {Text::pagecontextlost,
     "The browser has taken back the drawing of the 3D scene (tablets do this to pages left in "
     "the background). The page starts again as soon as the browser allows; if it does not, "
     "reload the page."},
}};
static_assert(complete(englishtexts), "a key is missing or out of place");

} // namespace app
