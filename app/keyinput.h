// The keyboard commands: the reset key puts the scene back to its start,
// the arrow keys kick the test body (see keys.h).
#pragma once

#include "keys.h"
#include "scene.h"
#include "sim/bodies.h"
#include "sim/vec3.h"

#include <optional>
#include <string>

namespace app {

void keyInput(const KeyEvent &evt);

// The velocity change delta_v that `kick` would give the test body m3 in
// its present state: its sign times its size along its direction. Nothing
// when the direction is undefined. keyInput kicks with exactly this.
std::optional<sim::Vec3> kickdelta(const Kick &kick, const sim::Body &m3);
// The same for the kick named `key`; nothing for any other key.
std::optional<sim::Vec3> kickdelta(const std::string &key, const sim::Body &m3);

} // namespace app
