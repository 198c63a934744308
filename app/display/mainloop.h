// The main loop's driver, one per platform: on the desktop the loop sleeps
// to each pacing deadline; in the browser, which must not block, each
// animation frame runs the iterations that are due.
#pragma once

#include "app/display/display.h"

namespace app::display {

// Repeats the pacing call of `display` at `rate()` iterations a second
// (asked afresh before each call), each followed by one call of `step`. Returns once the user has
// closed the window; in the browser it never returns.
void runloop(Display &display, double (*rate)(), void (*step)());

} // namespace app::display
