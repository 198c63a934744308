// The keyboard commands: the reset key puts the scene back to its start,
// the arrow keys kick the test body (see keys.h). keyInput does the
// command and reports what it did; its caller (app/play/keypath.h) tells whoever
// follows the commands.
#pragma once

#include "app/controls/keys.h"
#include "sim/bodies.h"
#include "sim/vec3.h"

#include <optional>
#include <string>

namespace app {

struct KeyEvent {
    std::string key; // "1", "up", "down", "left", "right", or another name
};

// What one key did: nothing, a reset, or a kick of the test body at `at`
// whose velocity went from `before` to `after` == before + delta_v.
struct KeyResult {
    bool reset = false;
    const Kick *kick = nullptr; // the kick made, null for none
    sim::Vec3 at;
    sim::Vec3 before;
    sim::Vec3 delta_v;
    sim::Vec3 after;
};

KeyResult keyInput(const KeyEvent &evt);

// The velocity change delta_v that `kick` would give the test body m3 in
// its present state: its sign times its size along its direction. Nothing
// when the direction is undefined. keyInput kicks with exactly this.
std::optional<sim::Vec3> kickdelta(const Kick &kick, const sim::Body &m3);

} // namespace app
