// What the page tells its tests (window.orbitalkick), and only them: the
// loop's counts, the control with the page's focus, the texts that did not
// fit, where each control of the drawn panels stands, what of the teaching
// tools' panel shows (how far it is scrolled) and the view's range.
#pragma once

namespace app::display {

class Display;

namespace page {

// Once an animation frame, after its frame: `lag` seconds have passed
// since the frame's clock was read.
void publishfortests(const Display &display, double lag);

} // namespace page

} // namespace app::display
