// The par of a goal: a small search for the fewest kicks that reach it, and
// among those the least total |Δv|. Kicks are tried only at a few steps of
// each orbit: at once, at each apsis of the next lap, and at every eighth
// of the lap. A state is the two bodies that move; a kick is made exactly
// as the key handler makes it (keyinput.h), a step exactly as the loop's.
#pragma once

#include "app/controls/keyinput.h"
#include "app/controls/keys.h"
#include "app/teaching/goals.h"
#include "sim/bodies.h"
#include "sim/integrator.h"
#include "sim/orbit.h"

#include <algorithm>
#include <cmath>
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
    explicit GoalSearch(const app::Goal &goal) : goal_(goal) {}

    // The best solution of at most `most` kicks from the bodies as they
    // are now (restored afterwards), or none.
    std::optional<GoalSolution> best(unsigned most) {
        const State start = take();
        for (unsigned depth = 1; depth <= most; ++depth) {
            found_.reset();
            std::vector<PlannedKick> path;
            search(start, 0, depth, path, 0.0);
            if (found_) {
                put(start);
                return found_;
            }
        }
        put(start);
        return std::nullopt;
    }

  private:
    struct State {
        sim::Body m2, m3;
    };
    static State take() { return {sim::m2, sim::m3}; }
    static void put(const State &s) {
        sim::m2 = s.m2;
        sim::m3 = s.m3;
    }

    // The steps worth kicking at from now: at once, each apsis passed
    // within the next lap, and every eighth of it.
    static std::vector<long long> waits() {
        const sim::OrbitElements el = sim::orbitelements(sim::m2, sim::m3);
        const long long lap = el.bound && std::isfinite(el.period)
                                  ? std::min<long long>(4000, std::llround(el.period / sim::dt))
                                  : 400;
        std::vector<long long> out{0};
        for (int i = 1; i < 8; ++i) {
            out.push_back(lap * i / 8);
        }
        const State before = take();
        auto radial = [] { return sim::dot(sim::m3.pos - sim::m2.pos, sim::m3.vel - sim::m2.vel); };
        double last = radial();
        for (long long s = 1; s <= lap && !sim::isfrozen(); ++s) {
            sim::rkstep();
            const double now = radial();
            if ((last < 0.0) != (now < 0.0)) {
                out.push_back(s);
            }
            last = now;
        }
        put(before);
        std::sort(out.begin(), out.end());
        out.erase(std::unique(out.begin(), out.end()), out.end());
        return out;
    }

    void search(const State &from, long long at, unsigned left, std::vector<PlannedKick> &path,
                double dv) {
        put(from);
        const std::vector<long long> candidates = waits();
        for (const long long wait : candidates) {
            put(from);
            for (long long s = 0; s < wait; ++s) {
                sim::rkstep();
            }
            if (sim::isfrozen()) {
                continue;
            }
            const State here = take();
            for (const app::Kick &k : app::kicks) {
                put(here);
                const std::optional<sim::Vec3> delta = app::kickdelta(k, sim::m3);
                if (!delta) {
                    continue;
                }
                sim::m3.vel += *delta;
                const double total = dv + k.size;
                path.push_back({at + wait, k.key});
                if (left == 1) {
                    const app::GoalCheck c = app::checkgoal(
                        goal_, sim::orbitelements(sim::m2, sim::m3), sim::isfrozen());
                    if (c.met && (!found_ || total < found_->dv - 1e-9)) {
                        found_ = GoalSolution{path, total};
                    }
                } else {
                    search(take(), at + wait, left - 1, path, total);
                }
                path.pop_back();
            }
        }
    }

    app::Goal goal_;
    std::optional<GoalSolution> found_;
};

} // namespace apptest
