// The key commands: the four kicks the arrow keys give the test body, and
// the reset key. Everything that names, labels, sizes or draws a kick (the
// key handler, the arrow, the previews, the buttons and the legend) reads
// this one table.
#pragma once

#include "app/texts/texts.h"

#include <array>
#include <string_view>

namespace app {

// What a kick is made along.
enum class KickAlong {
    motion, // the test body's direction of motion in the scene's frame
    radial, // its direction from the scene's origin
};

struct Kick {
    const char *key;      // the key-down event's name
    const char *keylabel; // the key as the user knows it
    Text name;            // what the user reads it called: "prograde"
    Text said;            // a kick of its own, as the live region says it
    double sign;          // +1 along the direction, -1 against it
    double size;          // length of delta_v
    KickAlong along;
    double arrowscale; // the arrow's axis is this times delta_v: 6 long for every kick
};

// In the order up, down, left, right; the buttons pair them up two to a row.
inline constexpr std::array<Kick, 4> kicks{{
    {"up", "Up", Text::prograde, Text::saidup, +1.0, 2.0, KickAlong::motion, 3.0},
    {"down", "Down", Text::retrograde, Text::saiddown, -1.0, 2.0, KickAlong::motion, 3.0},
    {"left", "Left", Text::inward, Text::saidleft, -1.0, 6.0, KickAlong::radial, 1.0},
    {"right", "Right", Text::outward, Text::saidright, +1.0, 6.0, KickAlong::radial, 1.0},
}};

// The key that puts the scene back to its start.
inline constexpr const char *resetkey = "1";
inline constexpr const char *resetlabel = "1";
inline constexpr Text resetname = Text::reset;

// The kick named `key`, or null for any other key.
constexpr const Kick *findkick(std::string_view key) {
    for (const Kick &k : kicks) {
        if (key == k.key) {
            return &k;
        }
    }
    return nullptr;
}

} // namespace app
