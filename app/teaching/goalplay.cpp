#include "app/teaching/goalplay.h"

#include "app/scene/views.h"
#include "sim/bodies.h"
#include "sim/integrator.h"

namespace app {

GoalPlay goalplay;

const Goal &GoalPlay::goal() const {
    return own ? owngoal : builtingoals[builtin % builtingoals.size()];
}

bool goalson() {
    return views.on(View::goals);
}

void choosegoal(std::size_t index) {
    goalplay.builtin = index % builtingoals.size();
    goalplay.own = false;
    ++goalplay.revision;
}

void chooseowngoal(const Goal &goal) {
    goalplay.owngoal = goal;
    goalplay.own = true;
    ++goalplay.revision;
}

namespace {

void follow(GoalPlay &p, const GoalStatus before) {
    if (p.run.status == GoalStatus::reached && before != GoalStatus::reached) {
        ++p.reached;
    }
}

} // namespace

void goalnoted(const KeyResult &r) {
    GoalPlay &p = goalplay;
    if (r.reset) {
        p.run = GoalRun{};
        ++p.revision;
        if (!goalson()) {
            return;
        }
        // The orbit the goal starts from: kicked away by its setup, which
        // is not the learner's and is not counted.
        if (p.goal().setup != nullptr) {
            keyInput(KeyEvent{p.goal().setup});
        }
        p.run.check = checkgoal(p.goal(), sim::orbitelements(sim::m2, sim::m3), sim::isfrozen());
        return;
    }
    if (r.kick == nullptr || !goalson()) {
        return;
    }
    const GoalStatus before = p.run.status;
    p.run.kicked(p.goal(), sim::mag(r.delta_v), sim::orbitelements(sim::m2, sim::m3),
                 sim::isfrozen());
    follow(p, before);
    ++p.revision;
}

void goalstepped() {
    if (!goalson()) {
        return;
    }
    GoalPlay &p = goalplay;
    const GoalStatus before = p.run.status;
    const bool wasmet = p.run.check.met;
    p.run.stepped(p.goal(), sim::dt, sim::orbitelements(sim::m2, sim::m3), sim::isfrozen());
    follow(p, before);
    if (p.run.status != before || p.run.check.met != wasmet) {
        ++p.revision;
    }
}

} // namespace app
