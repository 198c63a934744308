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
//   v=1000       the views, one digit each in their rows' digit order
//                (viewrows.h): kick
//                previews, projector theme, vectors, energy, goals,
//                sound; a view added later adds a digit, which a link
//                written before it leaves off (off, then): the digits
//                after the first four are written up to the last view
//                on, and no further
//   g=3          the goal (optional; there exactly when the goals view is
//                on): a built-in goal by its number from 1
//                (app/teaching/goals.h), or a teacher's own, one or two
//                targets separated by ',': a measure (pe periapsis, ap
//                apoapsis, t period, e eccentricity), its value, ':' and
//                its tolerance, as in "pe20:2,ap20:2"; or "esc" alone, an
//                escape. Values and tolerances have at most three decimals
//                after a '.', none of them a trailing zero; a tolerance is
//                more than 0; periapsis, apoapsis and period more than 0
// For example "k=120u,300d;s=450;p=1;r=1;v=1000" or
// "s=0;p=0;r=1;v=00001;g=pe20:2,ap20:2". Every number is plain decimal
// digits without leading zeros.
#pragma once

#include "app/scene/viewrows.h"
#include "app/teaching/goals.h"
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
static_assert(linkviews <= viewcount);

struct MomentKick {
    long long step = 0; // steps since the reset when the kick was made
    std::string key;    // "up", "down", "left" or "right"
    bool operator==(const MomentKick &) const = default;
};

// A goal's value in a link: thousandths, so that it reads back exactly.
inline constexpr long long goalvaluelimit = 100000000; // 100000 units

struct MomentTarget {
    Measure measure = Measure::periapsis;
    long long value = 0;     // thousandths
    long long tolerance = 0; // thousandths
    bool operator==(const MomentTarget &) const = default;
};

struct MomentGoal {
    std::size_t builtin = 0; // the built-in goal's number (its id, goals.h); 0: `own`
    std::vector<MomentTarget> own;
    bool operator==(const MomentGoal &) const = default;
};

// The goal a link's goal stands for; nothing for a built-in number out of
// range or a teacher's goal with no target.
std::optional<Goal> goalof(const MomentGoal &g);
// The link's goal for a teacher's own goal `goal` (its values rounded to
// thousandths).
MomentGoal momentgoal(const Goal &goal);

struct Moment {
    std::vector<MomentKick> kicks;
    long long step = 0; // steps since the reset
    bool paused = false;
    Speed speed = Speed::full;
    Views views;
    std::optional<MomentGoal> goal; // with the goals view on
    bool operator==(const Moment &) const = default;
};

// The moment's text, for `?m=`. A moment outside the limits above writes
// text that parsemoment refuses.
std::string writemoment(const Moment &m);

// The moment the text describes; nothing for anything that is not exactly
// the format above within its limits.
std::optional<Moment> parsemoment(std::string_view text);

} // namespace app
