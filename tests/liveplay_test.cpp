// Live play against its moment: random plays through every door a learner
// or a course page has (the keys through the keyboard's path, the panel's
// commands through their queue, a course page's messages through the host
// link, steps of the loop, views switched, goals chosen and Next goal,
// resets), then the moment written as Copy link or the "state" answer
// writes it, replayed from a fresh start: the bodies must be the very same,
// bit for bit, and so must the views, the speed, the pause and the goal.
// The plays are deterministic, each from its seed; a play that fails
// prints its doors.
#include "app/controls/commands.h"
#include "app/controls/locks.h"
#include "app/moments/hostlink.h"
#include "app/moments/message.h"
#include "app/moments/moment.h"
#include "app/moments/momentplay.h"
#include "app/teaching/goalplay.h"
#include "app/time/loop.h"
#include "teaching_fixture.h"

#include <cstdint>
#include <cstring>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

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
bool same(const sim::Vec3 &a, const sim::Vec3 &b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

std::string differences(const Live &live, const Live &replay) {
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

std::string message(const HostMessage &m) {
    return writemessage(m);
}

HostMessage goalmessage(const std::string &id) {
    HostMessage m;
    m.command = HostCommand::goal;
    m.goal = id;
    return m;
}

// One play: doors gone through one after another, each in the play's log.
class Play {
  public:
    explicit Play(std::uint32_t seed) : rng_(seed) {}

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
    std::size_t below(std::size_t n) { return static_cast<std::size_t>(rng_() % n); }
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

    std::mt19937 rng_;
    std::string log_;
    double clock_ = 1.0e6;
};

class LivePlay : public apptest::Teaching {
  protected:
    void SetUp() override {
        freshstart();
        setlocks({});
        openhostlink();
        takehostreplies();
    }
    void TearDown() override {
        takehostreplies();
        Teaching::TearDown();
    }
    // The program as it starts, the teaching tools at rest.
    void freshstart() {
        dispatchkeys({});
        Teaching::SetUp();
    }
    // The moment `play` has come to, replayed from a fresh start: what
    // differs from the live state (nothing: empty), and the moment's text.
    std::pair<std::string, std::string> replayed(Play &play, bool state) {
        const Live live = Live::now();
        const std::string text = play.moment(state);
        const std::optional<Moment> m = parsemoment(text);
        freshstart();
        if (!m) {
            return {" the moment does not read back", text};
        }
        replaymoment(*m);
        return {differences(live, Live::now()), text};
    }
};

// Plays a learner and a course page make with a goal's setup kick: the
// goal hidden after it, another goal chosen after it, kicks with it.
TEST_F(LivePlay, AGoalsSetupKickIsInTheMomentExactlyWhenTheLinksGoalDoesNotMakeIt) {
    const std::string goal4 = message(goalmessage("4")), goal1 = message(goalmessage("1"));
    struct Case {
        const char *what;
        std::vector<Door> doors;
        const char *moment; // as Copy link writes it
    };
    const Case cases[] = {
        {"goal 4 shown", {{Door::message, goal4}}, "s=0;p=0;r=1;v=00001;g=4"},
        {"goal 4, then the goals hidden",
         {{Door::message, goal4}, {Door::panel, "goals"}},
         "k=0u;s=0;p=0;r=1;v=0000"},
        {"goal 4, steps, the goals hidden, steps",
         {{Door::message, goal4},
          {Door::steps, "", 120},
          {Door::panel, "goals"},
          {Door::steps, "", 30}},
         "k=0u;s=150;p=0;r=1;v=0000"},
        {"goal 4, a kick at once, steps",
         {{Door::message, goal4}, {Door::key, "left"}, {Door::steps, "", 40}},
         "k=0l;s=40;p=0;r=1;v=00001;g=4"},
        {"goal 4, then goal 1 by message",
         {{Door::message, goal4},
          {Door::steps, "", 200},
          {Door::message, goal1},
          {Door::steps, "", 70}},
         "s=70;p=0;r=1;v=00001;g=1"},
        {"goal 4, then Next goal",
         {{Door::message, goal4}, {Door::steps, "", 20}, {Door::panel, "nextgoal"}},
         "s=0;p=0;r=1;v=00001;g=5"},
        {"goal 4 hidden and shown again",
         {{Door::message, goal4},
          {Door::panel, "goals"},
          {Door::steps, "", 10},
          {Door::panel, "goals"},
          {Door::steps, "", 10}},
         "s=10;p=0;r=1;v=00001;g=4"},
    };
    for (const Case &c : cases) {
        for (const bool state : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (state ? ", the state asked for" : ", Copy link"));
            freshstart();
            Play play(0);
            for (const Door &d : c.doors) {
                play.open(d);
            }
            const auto [why, text] = replayed(play, state);
            EXPECT_EQ(text, c.moment);
            EXPECT_EQ(why, "") << "doors:" << play.doors();
        }
    }
}

// Each row: the first seed, how many plays from it (one seed each), and
// how many doors each play goes through before its moment is written.
struct Plays {
    std::uint32_t seed;
    int plays;
    int doors;
};

TEST_F(LivePlay, TheMomentWrittenReplaysToTheLiveStateBitForBit) {
    const Plays table[] = {
        {1, 400, 4},     // short plays: a door or two after the start
        {1000, 400, 12}, // a goal or two, a few kicks
        {2000, 300, 30}, // long plays
        {3000, 200, 60},
    };
    int failed = 0;
    for (const Plays &row : table) {
        for (int i = 0; i < row.plays; ++i) {
            const std::uint32_t seed = row.seed + static_cast<std::uint32_t>(i);
            freshstart();
            Play play(seed);
            for (int d = 0; d < row.doors; ++d) {
                play.open(play.draw());
            }
            const bool state = play.coin();
            const auto [why, text] = replayed(play, state);
            if (!why.empty() && ++failed <= 3) {
                ADD_FAILURE() << "seed " << seed << ": the replay differs in" << why << "\nmoment "
                              << text << "\ndoors:" << play.doors();
            }
        }
    }
    EXPECT_EQ(failed, 0) << "plays whose moment does not replay to the live state";
}

} // namespace
