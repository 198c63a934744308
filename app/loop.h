// The main loop's work after each pacing call.
#pragma once

namespace app {

// One integration step (with the trail and the distance plot following
// it) unless the time controls have stopped time. Returns whether a step
// was taken.
bool afterpacing();

} // namespace app
