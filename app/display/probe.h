// Whether the program keeps, for its tests, what it laid out: the texts
// that did not fit their room (app/texts/textfit.h) and where each control
// of the panels stands (panel.h's controlspots). Off unless a test asks,
// so a learner's program takes no note of either: the desktop switches it
// on with ORBITAL_KICK_CHECKFIT or ORBITAL_KICK_CHECKPACE in the
// environment (desktop/mainloop.cpp), the page with `probe` in its address
// (app/moments/address.h), which also has the page publish its record
// (web/pagetests.h). Set once, before the first frame.
#pragma once

namespace app::display {

bool probing();
void setprobing(bool on);

} // namespace app::display
