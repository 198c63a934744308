// The page for keyboards and screen readers: real HTML controls made from
// the teaching tools' table (panelcontrols.h), a table of the readout's
// figures and a polite live region for the announcements (announcements.h).
// The panels drawn on the canvas show the same to the eye.
#pragma once

namespace app::display {

class Display;

namespace page {

// Once, after the program's start-up: makes the controls, the table and the
// live region, and starts counting the kicks and resets.
void start();

// Once a frame: the controls' states, the table (at most once a second)
// and what there is to announce.
void update(const Display &display);

} // namespace page

} // namespace app::display
