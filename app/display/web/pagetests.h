// What the page tells its tests (window.orbitalkick), and only them: the
// loop's counts, the control with the page's focus, the texts that did not
// fit, where each control of the drawn panels stands, what of the teaching
// tools' panel shows (how far it is scrolled), the view's range and the
// record of the page's start. Only while probing (app/display/probe.h):
// the page's address asks for it with `probe`; a learner's page, without
// it, has no window.orbitalkick, and each call returns at once.
#pragma once

namespace app::display {

class Display;

namespace page {

// Once an animation frame, after its frame: `lag` seconds have passed
// since the frame's clock was read.
void publishfortests(const Display &display, double lag);

// A step of the page's start (the address's moment read, each piece of
// its replay) into the page's record, `window.orbitalkick.record`, which
// keeps them in the order they came with the page's own (Copy link hidden
// and shown, shell.html): the tests judge the order from it.
void note(const char *event);

} // namespace page

} // namespace app::display
