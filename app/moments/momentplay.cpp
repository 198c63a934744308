#include "app/moments/momentplay.h"

#include "app/controls/keypath.h"
#include "app/scene/scene.h"
#include "app/scene/views.h"
#include "app/teaching/goalplay.h"
#include "app/time/loop.h"
#include "app/time/timecontrol.h"

#include <vector>

namespace app {

namespace {

std::vector<MomentKick> noted; // since the last reset
long long resetsteps = 0;      // the time controls' step count at the last reset

long long stepssincereset() {
    return timecontrol.steps() - resetsteps;
}

} // namespace

void notekey(const KeyResult &r) {
    if (r.reset) {
        clearmoment();
    } else if (r.kick != nullptr) {
        noted.push_back({stepssincereset(), r.kick->key});
    }
}

void clearmoment() {
    noted.clear();
    resetsteps = timecontrol.steps();
}

Moment currentmoment() {
    Moment m;
    m.kicks = noted;
    m.step = stepssincereset();
    m.paused = timecontrol.paused();
    m.speed = timecontrol.speed();
    m.views = views;
    if (goalson()) {
        m.goal = goalplay.own ? momentgoal(goalplay.owngoal) : MomentGoal{goalplay.number(), {}};
    }
    return m;
}

void replaymoment(const Moment &m) {
    // The goal first, so that the reset starts its attempt.
    Views shown = views;
    shown.set(View::goals, false);
    if (m.goal) {
        if (m.goal->builtin > 0) {
            choosegoal(m.goal->builtin - 1);
        } else if (const std::optional<Goal> own = goalof(*m.goal)) {
            chooseowngoal(*own);
        }
        shown.set(View::goals, true);
    }
    setviews(shown);
    handlekey(resetkey);
    timecontrol.resume();
    auto next = m.kicks.begin();
    for (long long step = 0;; ++step) {
        for (; next != m.kicks.end() && next->step == step; ++next) {
            handlekey(next->key);
        }
        if (step >= m.step) {
            break;
        }
        afterpacing();
    }
    if (m.paused) {
        timecontrol.pause();
    }
    timecontrol.setspeed(m.speed);
    setviews(m.views);
}

} // namespace app
