#include "app/play/momentplay.h"

#include "app/play/keypath.h"
#include "app/play/step.h"
#include "app/scene/scene.h"
#include "app/scene/views.h"
#include "app/teaching/goalplay.h"
#include "app/time/timecontrol.h"

#include <algorithm>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace app {

namespace {

std::vector<MomentKick> noted; // since the last reset
// The goal's setup kick made at the last reset (the first noted), or null.
const Kick *setupmade = nullptr;
long long resetsteps = 0; // the time controls' step count at the last reset

// The replay in pieces: the moment waiting for its first piece, or the
// replay under way; where it came from; what the pieces did.
std::optional<Moment> waiting;
std::optional<MomentReplay> replay;
ReplayFrom replayfrom = ReplayFrom::address;
bool inreplay = false;
ReplayRecord record;

long long stepssincereset() {
    return timecontrol.steps() - resetsteps;
}

} // namespace

void notekey(const KeyResult &r, bool setup) {
    if (r.reset) {
        clearmoment();
    } else if (r.kick != nullptr) {
        if (setup && noted.empty()) {
            setupmade = r.kick;
        }
        noted.push_back({stepssincereset(), r.kick->key});
    }
}

void clearmoment() {
    noted.clear();
    setupmade = nullptr;
    resetsteps = timecontrol.steps();
}

Moment currentmoment() {
    Moment m;
    m.kicks = noted;
    // The replay's reset makes the goal's setup kick itself (while the
    // goals are shown): not written twice.
    const char *setup = goalsetupkick();
    if (setupmade != nullptr && setup != nullptr && std::string(setup) == setupmade->key &&
        !m.kicks.empty()) {
        m.kicks.erase(m.kicks.begin());
    }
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
    MomentReplay(m).takesteps(std::numeric_limits<long long>::max());
}

MomentReplay::MomentReplay(Moment m) : m_(std::move(m)) {
    // The goal first, so that the reset starts its attempt.
    Views shown = views;
    shown.set(View::goals, false);
    if (m_.goal) {
        if (m_.goal->builtin > 0) {
            if (const std::optional<Goal> goal = goalof(*m_.goal)) {
                choosegoal(*goalplace(goal->id));
            }
        } else if (const std::optional<Goal> own = goalof(*m_.goal)) {
            chooseowngoal(*own);
        }
        shown.set(View::goals, true);
    }
    setviews(shown);
    handlekey(resetkey);
    timecontrol.resume();
}

bool MomentReplay::takesteps(long long most) {
    if (ended_) {
        return true;
    }
    for (long long taken = 0; !ended_; ++step_, ++taken) {
        for (; next_ < m_.kicks.size() && m_.kicks[next_].step == step_; ++next_) {
            handlekey(m_.kicks[next_].key);
        }
        if (step_ >= m_.step) {
            ended_ = true;
            break;
        }
        if (taken >= most) {
            return false; // the kicks of this step are handed in; its step is next
        }
        afterpacing();
    }
    if (m_.paused) {
        timecontrol.pause();
    }
    timecontrol.setspeed(m_.speed);
    setviews(m_.views);
    return true;
}

double MomentReplay::taken() const {
    return ended_ || m_.step <= 0 ? 1.0 : static_cast<double>(step_) / static_cast<double>(m_.step);
}

void beginreplay(Moment m, ReplayFrom from) {
    replay.reset(); // an older replay stops where it had come
    waiting = std::move(m);
    replayfrom = from;
}

std::optional<ReplayFrom> replayunderway() {
    if (waiting || replay) {
        return replayfrom;
    }
    return std::nullopt;
}

bool replaykeys() {
    return inreplay;
}

bool replaypiece(const std::function<bool()> &spent) {
    if (!waiting && !replay) {
        return false;
    }
    inreplay = true;
    if (waiting) {
        replay.emplace(std::move(*waiting));
        waiting.reset();
    }
    const long long before = replay->steps();
    bool ended = false;
    for (long long taken = 0; taken < replaypiecesteps; taken += replaychunk) {
        ended = replay->takesteps(replaychunk);
        if (ended || spent()) {
            break;
        }
    }
    inreplay = false;
    ++record.pieces;
    record.laststeps = replay->steps() - before;
    record.moststeps = std::max(record.moststeps, record.laststeps);
    record.steps += record.laststeps;
    if (ended) {
        replay.reset();
    }
    return !ended;
}

double replaytaken() {
    return replay ? replay->taken() : 0.0;
}

const ReplayRecord &replayrecord() {
    return record;
}

} // namespace app
