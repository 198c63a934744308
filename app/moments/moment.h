// A moment of the demo as a short text for a page's address: the kicks
// made since the last reset, each with the step at which it was made, the
// step reached, the time controls and which views are on. Building the
// text and reading it back touch nothing else; momentplay.h records and
// replays moments.
//
// The text, fields in this order, separated by ';':
//   k=120u,300d  the kicks (optional; left out when there are none): the
//                steps since the reset at which each was made, never
//                decreasing, each followed by u, d, l or r for the up,
//                down, left or right kick (keys.h)
//   s=450        the steps taken since the reset
//   p=1          paused (1) or running (0)
//   r=4          the speed (timecontrol.h): 16, 4 or 1 for 1/16, 1/4 and
//                full speed, x4 or x16 for four and sixteen times
//   v=1000       the views, one digit each in views.h's order: kick
//                previews, projector theme, vectors, energy; a view added
//                later adds a digit, which a link written before it leaves
//                off (off, then)
// For example "k=120u,300d;s=450;p=1;r=1;v=1000". Every number is plain
// decimal digits without leading zeros.
#pragma once

#include "app/scene/views.h"
#include "app/time/timecontrol.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

// Limits on what a moment's text may hold.
inline constexpr std::size_t momentlength = 2000; // characters
inline constexpr std::size_t momentkicks = 200;
inline constexpr long long momentsteps = 1000000;
// The views every link has a digit for: those of the first links.
inline constexpr std::size_t linkviews = 4;

struct MomentKick {
    long long step = 0; // steps since the reset when the kick was made
    std::string key;    // "up", "down", "left" or "right"
    bool operator==(const MomentKick &) const = default;
};

struct Moment {
    std::vector<MomentKick> kicks;
    long long step = 0; // steps since the reset
    bool paused = false;
    Speed speed = Speed::full;
    Views views;
    bool operator==(const Moment &) const = default;
};

// The moment's text, for `?m=`. A moment outside the limits above writes
// text that parsemoment refuses.
std::string writemoment(const Moment &m);

// The moment the text describes; nothing for anything that is not exactly
// the format above within its limits.
std::optional<Moment> parsemoment(std::string_view text);

} // namespace app
