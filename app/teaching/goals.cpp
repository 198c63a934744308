#include "app/teaching/goals.h"

#include <cmath>
#include <limits>

namespace app {

namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

// The orbit's value of `m`, NaN where it has none.
double valueof(Measure m, const sim::OrbitElements &el) {
    const bool closed = el.bound && !el.degenerate;
    switch (m) {
    case Measure::periapsis:
        return el.degenerate ? nan : el.periapsis;
    case Measure::apoapsis:
        return closed ? el.apoapsis : nan;
    case Measure::period:
        return closed ? el.period : nan;
    case Measure::eccentricity:
        return el.degenerate ? nan : el.e;
    case Measure::escape:
        break;
    }
    return nan;
}

TargetCheck checktarget(const Target &t, const sim::OrbitElements &el, bool frozen) {
    TargetCheck c;
    c.measure = t.measure;
    if (t.measure == Measure::escape) {
        c.now = nan;
        c.met = !frozen && !el.degenerate && !el.bound && std::isfinite(el.energy);
        c.off = c.met ? 0.0 : inf;
        return c;
    }
    c.now = frozen ? nan : valueof(t.measure, el);
    if (!std::isfinite(c.now) || !std::isfinite(t.value) || !std::isfinite(t.tolerance)) {
        c.off = inf;
        c.met = false;
        return c;
    }
    const double distance = std::abs(c.now - t.value);
    c.met = distance <= t.tolerance;
    c.off = c.met ? 0.0 : distance - t.tolerance;
    return c;
}

} // namespace

GoalCheck checkgoal(const Goal &goal, const sim::OrbitElements &el, bool frozen) {
    GoalCheck c;
    c.count = std::min(goal.count, maxtargets);
    c.met = c.count > 0;
    for (std::size_t i = 0; i < c.count; ++i) {
        c.targets[i] = checktarget(goal.targets[i], el, frozen);
        c.met = c.met && c.targets[i].met;
    }
    return c;
}

std::vector<GoalRing> goalrings(const Goal &goal, const sim::Vec3 &centre,
                                const sim::Vec3 &normal) {
    std::vector<GoalRing> rings;
    const double length = sim::mag(normal);
    const sim::Vec3 unit =
        std::isfinite(length) && std::abs(length - 1.0) < 1e-6 ? normal : sim::Vec3{0.0, 0.0, 1.0};
    for (std::size_t i = 0; i < goal.count && i < maxtargets; ++i) {
        const Target &t = goal.targets[i];
        const bool apsis = t.measure == Measure::periapsis || t.measure == Measure::apoapsis;
        if (apsis && std::isfinite(t.value) && t.value > 0.0 && std::isfinite(t.tolerance) &&
            t.tolerance >= 0.0) {
            rings.push_back({t.measure, centre, unit, t.value, t.tolerance});
        }
    }
    return rings;
}

bool atonce(const Goal &goal) {
    for (std::size_t i = 0; i < goal.count && i < maxtargets; ++i) {
        if (goal.targets[i].measure == Measure::escape) {
            return true;
        }
    }
    return false;
}

void GoalRun::kicked(const Goal &goal, double kickdv, const sim::OrbitElements &el, bool frozen) {
    if (status == GoalStatus::reached) {
        check = checkgoal(goal, el, frozen);
        return;
    }
    if (status == GoalStatus::collided) {
        return;
    }
    ++kicks;
    dv += std::isfinite(kickdv) ? std::abs(kickdv) : 0.0;
    held = 0.0;
    status = GoalStatus::trying;
    follow(goal, 0.0, el, frozen);
}

void GoalRun::stepped(const Goal &goal, double dt, const sim::OrbitElements &el, bool frozen) {
    if (status == GoalStatus::reached) {
        check = checkgoal(goal, el, frozen);
        return;
    }
    if (status == GoalStatus::collided) {
        return;
    }
    follow(goal, dt, el, frozen);
}

void GoalRun::follow(const Goal &goal, double dt, const sim::OrbitElements &el, bool frozen) {
    check = checkgoal(goal, el, frozen);
    if (frozen) {
        status = GoalStatus::collided;
        return;
    }
    if (!check.met) {
        held = 0.0;
        status = GoalStatus::trying;
        return;
    }
    // A whole lap of the orbit held within the targets; an escape at once.
    if (status == GoalStatus::holding && std::isfinite(dt) && dt > 0.0) {
        held += dt;
    }
    const bool lap = el.bound && std::isfinite(el.period) && held >= el.period;
    status = atonce(goal) || lap ? GoalStatus::reached : GoalStatus::holding;
}

} // namespace app
