// The main loop's driver, one per platform, both taking the same turns of
// the loop (Loop::turn): on the desktop the loop sleeps to the time each
// turn gives; in the browser, which must not block, each animation frame
// is a turn.
#pragma once

#include "app/display/display.h"

namespace app::display {

// Runs the passes of `display`'s loop at `rate()` a second (asked afresh
// for each deadline), each taking input and then calling `step`. Returns
// once the user has closed the window; in the browser it never returns.
void runloop(Display &display, double (*rate)(), void (*step)());

} // namespace app::display
