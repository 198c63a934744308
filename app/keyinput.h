// The keyboard commands: "1" resets, the arrow keys kick the test body.
#pragma once

#include "scene.h"
#include "sim/bodies.h"
#include "sim/vec3.h"

#include <optional>
#include <string>

namespace app {

void keyInput(const KeyEvent &evt);

// The velocity change delta_v that the kick named `key` would give the test
// body m3 in its present state: along its direction of motion in the
// scene's frame ("up" +2, "down" -2) or along its direction from the scene's
// origin ("left" -6, "right" +6). Nothing for any other key, or when the
// direction is undefined. keyInput kicks with exactly this.
std::optional<sim::Vec3> kickdelta(const std::string &key, const sim::Body &m3);

} // namespace app
