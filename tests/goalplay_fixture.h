// Goals shown and played through the program's own key path and steps,
// for the goals' tests and the par search's.
#pragma once

#include "app/controls/keys.h"
#include "app/play/step.h"
#include "app/teaching/goalplay.h"
#include "goalsearch.h"
#include "teaching_fixture.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace apptest {

class GoalPars : public Teaching {
  protected:
    struct State {
        sim::Body m2, m3;
    };
    // The built-in goal numbered `id` (goals.h) shown and started, as
    // Next goal leaves it.
    static void startgoal(unsigned id) {
        app::choosegoal(*app::goalplace(id));
        setview(app::View::goals, true);
        press(app::resetkey);
    }
    // Plays `kicks` through the key path and the loop's steps, then steps
    // on for `laps` laps of the orbit they leave (at most 20000 steps).
    static void play(const std::vector<PlannedKick> &kicks, double laps) {
        long long step = 0;
        for (const PlannedKick &k : kicks) {
            for (; step < k.step; ++step) {
                app::afterpacing();
            }
            press(k.key.c_str());
        }
        const sim::OrbitElements el = sim::orbitelements(sim::m2, sim::m3);
        const double lap = el.bound ? el.period : 2.0;
        const long long more = std::min<long long>(20000, std::llround(laps * lap / sim::dt));
        for (long long i = 0; i < more && app::goalplay.run.status != app::GoalStatus::reached;
             ++i) {
            app::afterpacing();
        }
    }
    // A clearly wrong kick for `key`: backwards for any but a backward
    // one, which goes forwards.
    static std::string opposite(const std::string &key) { return key == "down" ? "up" : "down"; }
    // A play as a link's kicks say it: "0u 65u 136l".
    static std::string said(const GoalSolution &s) {
        std::ostringstream out;
        for (const PlannedKick &k : s.kicks) {
            out << k.step << k.key << " ";
        }
        out << "|dv| " << s.dv;
        return out.str();
    }
};

} // namespace apptest
