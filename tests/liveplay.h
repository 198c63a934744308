// Live play and its moment, for the live-play test and its fuzz target:
// the doors a learner or a course page has (a key through the keyboard's
// path, a panel's control through the command queue, a course page's
// message through the host link, steps of the loop), drawn one by one; the
// moment written as Copy link or the "state" answer writes it; and what a
// replay of it must bring back, compared bit for bit.
#pragma once

#include "app/controls/panelcontrols.h"
#include "app/moments/message.h"
#include "app/moments/moment.h"
#include "app/play/commands.h"
#include "app/play/hostlink.h"
#include "app/play/momentplay.h"
#include "app/play/step.h"
#include "app/scene/views.h"
#include "app/teaching/goalplay.h"
#include "app/teaching/lesson.h"
#include "app/time/timecontrol.h"
#include "messagewrite.h"
#include "sim/bodies.h"
#include "sim/integrator.h"

#include <cstdint>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace apptest::liveplay {

using namespace app;

// Everything the moment must bring back, as the live play left it.
struct Live {
    sim::Body m2, m3;
    bool frozen = false;
    Views views;
    Speed speed = Speed::full;
    bool paused = false;
    bool goalshown = false;
    std::size_t goal = 0; // its number, while shown
    unsigned goalkicks = 0;
    double goaldv = 0.0;
    GoalStatus goalstatus = GoalStatus::trying;
    const Kick *lastkick = nullptr;
    double simtime = 0.0;

    static Live now() {
        Live l;
        l.m2 = sim::m2;
        l.m3 = sim::m3;
        l.frozen = sim::isfrozen();
        l.views = app::views;
        l.speed = timecontrol.speed();
        l.paused = timecontrol.paused();
        l.goalshown = goalson();
        if (l.goalshown) {
            l.goal = goalplay.number();
            l.goalkicks = goalplay.run.kicks;
            l.goaldv = goalplay.run.dv;
            l.goalstatus = goalplay.run.status;
        }
        l.lastkick = lesson.lastkick;
        l.simtime = lesson.simtime;
        return l;
    }
};

// Bit for bit: the same doubles, not merely close ones.
inline bool same(const sim::Vec3 &a, const sim::Vec3 &b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

inline std::string differences(const Live &live, const Live &replay) {
    std::string out;
    auto note = [&](bool ok, const char *what) {
        if (!ok) {
            out += std::string(" ") + what;
        }
    };
    note(same(live.m2.pos, replay.m2.pos) && same(live.m2.vel, replay.m2.vel), "central-body");
    note(same(live.m3.pos, replay.m3.pos) && same(live.m3.vel, replay.m3.vel), "test-body");
    note(live.frozen == replay.frozen, "frozen");
    note(live.views == replay.views, "views");
    note(live.speed == replay.speed, "speed");
    note(live.paused == replay.paused, "pause");
    note(live.goalshown == replay.goalshown && live.goal == replay.goal, "goal");
    note(live.goalkicks == replay.goalkicks && live.goaldv == replay.goaldv &&
             live.goalstatus == replay.goalstatus,
         "goal's-attempt");
    note(live.lastkick == replay.lastkick, "last-kick");
    note(live.simtime == replay.simtime, "time");
    return out;
}

// A door: a key on the keyboard, a panel's control by its id, a course
// page's message as its text, or steps of the loop.
struct Door {
    enum Kind { key, panel, message, steps } kind = steps;
    std::string what; // the key, the control's id or the message
    long long n = 0;  // steps
};

inline std::string message(const HostMessage &m) {
    return writemessage(m);
}

inline HostMessage goalmessage(const std::string &id) {
    HostMessage m;
    m.command = HostCommand::goal;
    m.goal = id;
    return m;
}

// One play: doors gone through one after another, each in the play's log.
class Play {
  public:
    // The doors drawn from `seed`, or from `source` (a fuzzer's bytes).
    explicit Play(std::uint32_t seed) : source_(std::mt19937(seed)) {}
    explicit Play(std::function<std::uint32_t()> source) : source_(std::move(source)) {}

    void open(const Door &d) {
        switch (d.kind) {
        case Door::key:
            log("key " + d.what);
            dispatchkeys({d.what});
            break;
        case Door::panel:
            log("panel " + d.what);
            for (const PanelControl &c : panelcontrols) {
                if (d.what == c.id) {
                    queuecontrol(c.control);
                }
            }
            dispatchkeys({});
            break;
        case Door::message:
            log("message " + d.what);
            takehostmessage(d.what, d.what.size(), clock_ += 1.0);
            carryouthostmessages();
            takehostreplies();
            break;
        case Door::steps:
            log("steps " + std::to_string(d.n));
            for (long long i = 0; i < d.n; ++i) {
                afterpacing();
            }
            break;
        }
    }

    // A door at random.
    Door draw() {
        switch (below(10)) {
        case 0:
        case 1:
        case 2: {
            static const char *const keys[] = {"up", "down", "left", "right", "1"};
            return {Door::key, keys[below(5)]};
        }
        case 3:
        case 4:
            return {Door::panel, panelcontrols[below(panelcontrols.size())].id};
        case 5:
        case 6:
            return {Door::message, message(drawmessage())};
        default: // none while paused
            return {Door::steps, "",
                    static_cast<long long>(below(8) == 0 ? below(1500) : below(120))};
        }
    }

    // The moment as the page would link to it: Copy link's text, or the
    // answer to a course page's "state".
    std::string moment(bool state) {
        if (!state) {
            log("copy link");
            return writemoment(currentmoment());
        }
        log("state");
        takehostreplies();
        HostMessage ask;
        ask.command = HostCommand::state;
        const std::string text = writemessage(ask);
        takehostmessage(text, text.size(), clock_ += 1.0);
        carryouthostmessages();
        const std::vector<std::string> replies = takehostreplies();
        const std::string field = R"("moment":")";
        for (const std::string &r : replies) {
            if (const std::size_t at = r.find(field); at != std::string::npos) {
                const std::size_t from = at + field.size();
                return r.substr(from, r.find('"', from) - from);
            }
        }
        return "(no state answer)";
    }
    bool coin() { return below(2) == 0; }

    const std::string &doors() const { return log_; }

  private:
    std::size_t below(std::size_t n) { return static_cast<std::size_t>(source_() % n); }
    void log(const std::string &s) { log_ += "\n  " + s; }

    HostMessage drawmessage() {
        HostMessage m;
        switch (below(8)) {
        case 0:
            m.command = HostCommand::pause;
            break;
        case 1:
            m.command = HostCommand::resume;
            break;
        case 2:
            m.command = HostCommand::reset;
            break;
        case 3: {
            static const char *const kicks[] = {"up", "down", "left", "right"};
            m.command = HostCommand::kick;
            m.kick = kicks[below(4)];
            break;
        }
        case 4: {
            static const Speed speeds[] = {Speed::sixteenth, Speed::quarter, Speed::full,
                                           Speed::times4, Speed::times16};
            m.command = HostCommand::speed;
            m.speed = speeds[below(5)];
            break;
        }
        case 5:
            m.command = HostCommand::views;
            for (std::size_t v = 0; v < viewcount; ++v) {
                m.views.set(static_cast<View>(v), below(3) == 0);
            }
            break;
        default: // a goal, now and then one that does not exist
            m = goalmessage(std::to_string(1 + below(builtingoals.size() + 1)));
            break;
        }
        return m;
    }

    std::function<std::uint32_t()> source_;
    std::string log_;
    double clock_ = 1.0e6;
};

} // namespace apptest::liveplay
