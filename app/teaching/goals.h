// Goals: target orbits to reach with the fewest kicks. A goal is stated in
// the readout's own terms (periapsis, apoapsis, period, eccentricity, or
// an escape), each target with its tolerance. The engine here is pure: told
// the orbit's elements, it says how far each target is and whether all
// are met; a GoalRun follows one attempt (the kicks and their |Δv|, the
// time held within the targets) and says when the goal is reached, with
// its score. goalplay.h keeps the program's own attempt.
#pragma once

#include "app/texts/texts.h"
#include "sim/integrator.h"
#include "sim/orbit.h"

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <vector>

namespace app {

// What a target fixes, in the readout's terms.
enum class Measure { periapsis, apoapsis, period, eccentricity, escape };

struct Target {
    Measure measure = Measure::periapsis;
    double value = 0.0;     // unused for an escape
    double tolerance = 0.0; // met within value ± tolerance
    bool operator==(const Target &) const = default;
};

// At most this many targets a goal.
inline constexpr std::size_t maxtargets = 2;

struct Goal {
    // A built-in goal's number, for good: a link's `g=`, a course page's
    // goal message and the panel's title name it by this wherever it
    // stands in builtingoals, so that goals can be inserted or reordered
    // without changing what a link means. 0 for a teacher's own goal.
    unsigned id = 0;
    Text sentence = Text::goalcustom; // what the learner is asked
    std::array<Target, maxtargets> targets{};
    std::size_t count = 0; // targets used
    // A kick made at the start of every attempt ("1" too), before the
    // learner's own: the orbit they have to bring back. Null for none.
    const char *setup = nullptr;
    // The fewest kicks, and their total |Δv|, of a solution found by the
    // search in tests/goalsearch.h; 0 for a teacher's own goal.
    unsigned par = 0;
    double pardv = 0.0;
};

// Start orbit: radius 10, speed 10 about a mass of 1000; its period.
inline constexpr double startperiod = 6.282;

// The built-in goals, from easy to hard: Next goal's order. A new goal
// takes a number no goal has had, wherever it is put.
inline constexpr std::array<Goal, 7> builtingoals{{
    {1, Text::goalfarside, {{{Measure::apoapsis, 25.0, 1.5}}}, 1, nullptr, 1, 2.0},
    // Any periapsis below 5 that clears the central body: from the
    // collision's distance (sim::freezedistance) up to 5.
    {2,
     Text::goalnearside,
     {{{Measure::periapsis, 0.5 * (5.0 + sim::freezedistance), 0.5 * (5.0 - sim::freezedistance)}}},
     1,
     nullptr,
     1,
     2.0},
    {3, Text::goaltwiceperiod, {{{Measure::period, 2.0 * startperiod, 0.6}}}, 1, nullptr, 1, 6.0},
    {4,
     Text::goalcomeback,
     {{{Measure::periapsis, 10.0, 0.5}, {Measure::apoapsis, 10.0, 0.5}}},
     2,
     "up",
     1,
     2.0},
    {5, Text::goalescape, {{{Measure::escape, 0.0, 0.0}}}, 1, nullptr, 2, 8.0},
    {6,
     Text::goalsmallcircle,
     {{{Measure::periapsis, 5.0, 1.0}, {Measure::apoapsis, 5.0, 1.0}}},
     2,
     nullptr,
     2,
     4.0},
    {7,
     Text::goalwidecircle,
     {{{Measure::periapsis, 20.0, 2.0}, {Measure::apoapsis, 20.0, 2.0}}},
     2,
     nullptr,
     3,
     10.0},
}};

// The place in `goals` of the goal numbered `id`, or none.
constexpr std::optional<std::size_t> goalplace(std::span<const Goal> goals, unsigned id) {
    for (std::size_t i = 0; i < goals.size(); ++i) {
        if (id != 0 && goals[i].id == id) {
            return i;
        }
    }
    return std::nullopt;
}
constexpr std::optional<std::size_t> goalplace(unsigned id) {
    return goalplace(builtingoals, id);
}

// The highest number of a built-in goal.
inline constexpr unsigned maxgoalid = [] {
    unsigned most = 0;
    for (const Goal &g : builtingoals) {
        most = g.id > most ? g.id : most;
    }
    return most;
}();

static_assert(
    [] {
        for (std::size_t i = 0; i < builtingoals.size(); ++i) {
            if (goalplace(builtingoals[i].id) != i) {
                return false;
            }
        }
        return true;
    }(),
    "a built-in goal without its number, or two goals with one number");

// How one target stands against an orbit.
struct TargetCheck {
    Measure measure = Measure::periapsis;
    // The orbit's value of the measure; NaN where the orbit has none (the
    // apoapsis or period of an open orbit, anything while frozen).
    double now = 0.0;
    // How far outside the tolerance: 0 within, else the distance to the
    // nearer edge; +inf where there is no value.
    double off = 0.0;
    bool met = false;
};

struct GoalCheck {
    std::array<TargetCheck, maxtargets> targets{};
    std::size_t count = 0;
    bool met = false; // every target met
};

// How `goal` stands against the orbit `el` (frozen: the pair has collided,
// and nothing is met).
GoalCheck checkgoal(const Goal &goal, const sim::OrbitElements &el, bool frozen);

// A circle of the goal about the central body, in the orbit's plane: a
// periapsis (the orbit touches it) or an apoapsis (the orbit reaches it),
// as wide as its tolerance.
struct GoalRing {
    Measure measure = Measure::periapsis;
    sim::Vec3 centre;
    sim::Vec3 normal; // of the plane, unit length
    double radius = 0.0;
    double tolerance = 0.0;
    bool operator==(const GoalRing &) const = default;
};

// The circles of `goal`'s periapsis and apoapsis targets about `centre`,
// in the plane of normal `normal` (the scene's xy plane where it is not
// a unit vector); none for a target that is not finite and positive.
std::vector<GoalRing> goalrings(const Goal &goal, const sim::Vec3 &centre, const sim::Vec3 &normal);

// Whether `goal` is met as soon as it is met, with no lap to hold it for.
bool atonce(const Goal &goal);

enum class GoalStatus {
    trying,   // not within the targets
    holding,  // within them, held for less than a lap
    reached,  // held for a whole lap (or an escape): the score stands
    collided, // the bodies collided: "1" starts again
};

// One attempt at a goal, from its start.
struct GoalRun {
    GoalStatus status = GoalStatus::trying;
    unsigned kicks = 0; // the learner's kicks (not the goal's setup)
    double dv = 0.0;    // their total |Δv|
    double held = 0.0;  // time units held within the targets
    GoalCheck check;    // as last checked

    // A kick of |Δv| `dv`, then the orbit it gives. Kicks after the goal is
    // reached, or after a collision, count no more. Once reached, the
    // score stands while `check` goes on saying how each target stands
    // against the orbit now (an escape met only while the orbit is open,
    // nothing met after a collision).
    void kicked(const Goal &goal, double kickdv, const sim::OrbitElements &el, bool frozen);
    // One step of `dt` time units, then the orbit now.
    void stepped(const Goal &goal, double dt, const sim::OrbitElements &el, bool frozen);

  private:
    void follow(const Goal &goal, double dt, const sim::OrbitElements &el, bool frozen);
};

} // namespace app
