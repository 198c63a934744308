// The keyboard commands: "1" resets, the arrow keys kick the test body.
#pragma once

#include "scene.h"
#include "sim/bodies.h"

#include <string>

namespace app {

void keyInput(const KeyEvent &evt);

// The velocity change the kick key `key` gives `body`: "up" +2 and "down" -2
// along its direction of motion (its velocity in the scene frame), "left" 6
// towards and "right" 6 away from the scene's origin. False, with delta_v
// untouched, for other keys and when the direction is undefined (at rest, or
// at the origin).
bool kickdelta(const std::string &key, const sim::Body &body, sim::Vec3 &delta_v);

} // namespace app
