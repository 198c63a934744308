// The step after each pacing call: the bodies' integration step, and
// everything that follows it (the trail, the distance chart, the lesson's
// clock and the goal's attempt), the same in live play and in a moment's
// replay.
#pragma once

namespace app {

// One integration step (with the trail and the distance plot following
// it) unless the time controls have stopped time. Returns whether a step
// was taken.
bool afterpacing();

} // namespace app
