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

const char *goalsetupkick() {
    return goalson() ? goalplay.goal().setup : nullptr;
}

void goalnoted(const KeyResult &r, bool setup) {
    GoalPlay &p = goalplay;
    if (r.reset) {
        p.run = GoalRun{};
        ++p.revision;
    }
    if (!goalson()) {
        return;
    }
    if (r.reset || setup) {
        // The orbit the attempt starts from (kicked away by the goal's
        // setup, which is not the learner's and is not counted).
        p.run.check = checkgoal(p.goal(), sim::orbitelements(sim::m2, sim::m3), sim::isfrozen());
        ++p.revision;
        return;
    }
    if (r.kick == nullptr) {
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
    const GoalCheck was = p.run.check;
    p.run.stepped(p.goal(), sim::dt, sim::orbitelements(sim::m2, sim::m3), sim::isfrozen());
    follow(p, before);
    bool metchanged = p.run.check.met != was.met;
    for (std::size_t i = 0; i < maxtargets; ++i) {
        metchanged = metchanged || p.run.check.targets[i].met != was.targets[i].met;
    }
    if (p.run.status != before || metchanged) {
        ++p.revision;
    }
}

} // namespace app
