// The par of a goal: the fewest kicks that reach it, and among those the
// least total |Δv|. The search tries each kick at every step over two laps
// of the orbit it is made on (a lap counted as at most 4000 steps, an open
// orbit's as 400), each of the four kicks, and checks the orbit the last
// kick leaves against the goal's targets (an orbit that will hit the
// central body does not count). A state is the two bodies that move; a
// kick is made exactly as the key handler makes it (keyinput.h), a step
// exactly as the loop's.
//
// What keeps it quick, without leaving out a play that could reach:
//   - the kicks are tried as sequences of kinds in the order of their
//     total |Δv|, and the search stops after the cheapest sequences that
//     reach (every cheaper one tried in full);
//   - the start orbit is a circle: a first kick at any step of it gives
//     the same orbit turned by the angle travelled, so from a circle the
//     first kick is made at once only (the start a goal's setup kick
//     leaves is no circle, and is searched over two laps like any other);
//   - the last kick is made where the body is: for a goal that fixes the
//     periapsis or the apoapsis, only where the distance lies between the
//     lowest periapsis and the highest apoapsis the goal allows, and an
//     orbit the last kick would be made on that never comes there is not
//     followed at all.
#pragma once

#include "app/controls/keyinput.h"
#include "app/controls/keys.h"
#include "app/teaching/goals.h"
#include "sim/bodies.h"
#include "sim/integrator.h"
#include "sim/orbit.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace apptest {

struct PlannedKick {
    long long step = 0; // steps since the goal's start
    std::string key;
};

struct GoalSolution {
    std::vector<PlannedKick> kicks;
    double dv = 0.0;
};

class GoalSearch {
  public:
    // `laps`: how many laps of each orbit a kick is tried over; `slack`:
    // how much wider than the goal's each tolerance is taken, so that a
    // play found near an edge is not missed for a rounding (the first
    // kick made at once only, above, gives an orbit within 0.02 of one
    // made at any other step of the circle).
    explicit GoalSearch(const app::Goal &goal, double laps = 2.0, double slack = 0.0)
        : goal_(goal), laps_(laps) {
        for (std::size_t i = 0; i < goal_.count && i < app::maxtargets; ++i) {
            app::Target &t = goal_.targets[i];
            t.tolerance += t.measure == app::Measure::escape ? 0.0 : slack;
            if (t.measure == app::Measure::periapsis) {
                nearest_ = std::max(nearest_, t.value - t.tolerance);
            } else if (t.measure == app::Measure::apoapsis) {
                farthest_ = std::min(farthest_, t.value + t.tolerance);
            }
        }
    }

    // The best play of at most `most` kicks from the bodies as they are
    // now (restored afterwards), or none.
    std::optional<GoalSolution> best(unsigned most) {
        const State start = take();
        const sim::OrbitElements el = sim::orbitelements(sim::m2, sim::m3);
        circle_ = el.bound && el.e < 1e-3;
        for (unsigned depth = 1; depth <= most; ++depth) {
            std::vector<std::vector<const app::Kick *>> sequences;
            std::vector<const app::Kick *> seq;
            kinds(depth, seq, sequences);
            std::stable_sort(sequences.begin(), sequences.end(),
                             [](const auto &a, const auto &b) { return cost(a) < cost(b) - 1e-9; });
            for (std::size_t i = 0; i < sequences.size();) {
                // All sequences of the same |Δv|, then stop if any reached.
                const double dv = cost(sequences[i]);
                for (; i < sequences.size() && std::abs(cost(sequences[i]) - dv) < 1e-9; ++i) {
                    seq_ = sequences[i];
                    std::vector<PlannedKick> path;
                    put(start);
                    search(start, 0, 0, path);
                    if (found_) {
                        break;
                    }
                }
                if (found_) {
                    put(start);
                    std::optional<GoalSolution> out = std::move(found_);
                    found_.reset();
                    return out;
                }
            }
        }
        put(start);
        return std::nullopt;
    }

    // Final orbits checked so far, for the record.
    long long tried() const { return tried_; }

  private:
    struct State {
        sim::Body m2, m3;
    };
    static State take() { return {sim::m2, sim::m3}; }
    static void put(const State &s) {
        sim::m2 = s.m2;
        sim::m3 = s.m3;
    }
    static double cost(const std::vector<const app::Kick *> &s) {
        double c = 0.0;
        for (const app::Kick *k : s) {
            c += k->size;
        }
        return c;
    }
    static void kinds(unsigned left, std::vector<const app::Kick *> &seq,
                      std::vector<std::vector<const app::Kick *>> &out) {
        if (left == 0) {
            out.push_back(seq);
            return;
        }
        for (const app::Kick &k : app::kicks) {
            seq.push_back(&k);
            kinds(left - 1, seq, out);
            seq.pop_back();
        }
    }

    // The steps a kick is tried over on the orbit now.
    long long window() const {
        const sim::OrbitElements el = sim::orbitelements(sim::m2, sim::m3);
        const long long lap =
            el.bound && std::isfinite(el.period)
                ? std::min<long long>(4000, std::llround(std::ceil(el.period / sim::dt)))
                : 400;
        return static_cast<long long>(std::ceil(laps_ * static_cast<double>(lap)));
    }

    // Whether the orbit now comes where the last kick may be made.
    bool comesnear() const {
        const sim::OrbitElements el = sim::orbitelements(sim::m2, sim::m3);
        if (el.degenerate) {
            return true;
        }
        const double far = el.bound ? el.apoapsis : std::numeric_limits<double>::infinity();
        return !(far < nearest_ || el.periapsis > farthest_);
    }

    bool inreach() const {
        const double r = sim::mag(sim::m3.pos - sim::m2.pos);
        return r >= nearest_ && r <= farthest_;
    }

    // Whether the orbit now reaches the goal and keeps clear of the
    // central body.
    bool reaches() {
        ++tried_;
        const sim::OrbitElements el = sim::orbitelements(sim::m2, sim::m3);
        if (!app::checkgoal(goal_, el, sim::isfrozen()).met) {
            return false;
        }
        if (el.periapsis > sim::freezedistance) {
            return true;
        }
        // An open orbit already past its periapsis never comes back.
        return !el.bound && sim::dot(sim::m3.pos - sim::m2.pos, sim::m3.vel - sim::m2.vel) > 0.0;
    }

    void search(const State &from, std::size_t level, long long at,
                std::vector<PlannedKick> &path) {
        put(from);
        const bool last = level + 1 == seq_.size();
        if (last && !comesnear()) {
            return;
        }
        const long long steps = level == 0 && circle_ ? 0 : window();
        const app::Kick &k = *seq_[level];
        for (long long wait = 0; wait <= steps && !found_; ++wait) {
            if (wait > 0) {
                sim::rkstep();
            }
            if (sim::isfrozen()) {
                return;
            }
            if (last && !inreach()) {
                continue;
            }
            const State here = take();
            const std::optional<sim::Vec3> delta = app::kickdelta(k, sim::m3);
            if (delta) {
                sim::m3.vel += *delta;
                path.push_back({at + wait, k.key});
                if (last) {
                    if (reaches()) {
                        found_ = GoalSolution{path, cost(seq_)};
                    }
                } else {
                    search(take(), level + 1, at + wait, path);
                }
                path.pop_back();
            }
            put(here);
        }
    }

    app::Goal goal_;
    double laps_;
    double nearest_ = 0.0; // the lowest periapsis the goal allows
    double farthest_ = std::numeric_limits<double>::infinity(); // the highest apoapsis
    bool circle_ = false;
    std::vector<const app::Kick *> seq_;
    std::optional<GoalSolution> found_;
    long long tried_ = 0;
};

} // namespace apptest
