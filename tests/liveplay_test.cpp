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

// One play's doors, drawn from its seed.
class Play {
  public:
    explicit Play(std::uint32_t seed) : rng_(seed) {}

    // One door, at random; what it was goes into the play's log.
    void door() {
        switch (below(10)) {
        case 0:
        case 1:
        case 2: { // a key on the keyboard
            static const char *const keys[] = {"up", "down", "left", "right", "1"};
            const char *k = keys[below(5)];
            log("key " + std::string(k));
            dispatchkeys({k});
            break;
        }
        case 3:
        case 4: { // a panel's control
            const PanelControl &c = panelcontrols[below(panelcontrols.size())];
            log("panel " + std::string(c.id));
            queuecontrol(c.control);
            dispatchkeys({});
            break;
        }
        case 5:
        case 6: { // a course page's message
            const std::string text = writemessage(message());
            log("message " + text);
            takehostmessage(text, text.size(), clock_ += 1.0);
            carryouthostmessages();
            takehostreplies();
            break;
        }
        default: { // steps of the loop (none while paused)
            const long long n = below(8) == 0 ? below(1500) : below(120);
            log("steps " + std::to_string(n));
            for (long long i = 0; i < n; ++i) {
                afterpacing();
            }
            break;
        }
        }
    }

    // The moment as the page would link to it: Copy link's text, or the
    // answer to a course page's "state".
    std::string moment() {
        if (below(2) == 0) {
            log("copy link");
            return writemoment(currentmoment());
        }
        log("state");
        takehostreplies();
        HostMessage state;
        state.command = HostCommand::state;
        const std::string ask = writemessage(state);
        takehostmessage(ask, ask.size(), clock_ += 1.0);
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

    const std::string &doors() const { return log_; }

  private:
    std::size_t below(std::size_t n) { return static_cast<std::size_t>(rng_() % n); }
    void log(const std::string &s) { log_ += "\n  " + s; }

    HostMessage message() {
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
            m.command = HostCommand::goal;
            m.goal = std::to_string(1 + below(builtingoals.size() + 1));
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
};

// Each row: the first seed, how many plays from it (one seed each), and
// how many doors each play goes through before its moment is written.
struct Plays {
    std::uint32_t seed;
    int plays;
    int doors;
};

TEST_F(LivePlay, TheMomentWrittenReplaysToTheLiveStateBitForBit) {
    const Plays table[] = {
        {1, 200, 4},    // short plays: a door or two after the start
        {1000, 200, 12}, // a goal or two, a few kicks
        {2000, 150, 30}, // long plays
        {3000, 100, 60},
    };
    int failed = 0;
    for (const Plays &row : table) {
        for (int i = 0; i < row.plays; ++i) {
            const std::uint32_t seed = row.seed + static_cast<std::uint32_t>(i);
            freshstart();
            Play play(seed);
            for (int d = 0; d < row.doors; ++d) {
                play.door();
            }
            const Live live = Live::now();
            const std::string text = play.moment();
            const std::optional<Moment> m = parsemoment(text);
            freshstart();
            std::string why;
            if (!m) {
                why = " the moment does not read back";
            } else {
                replaymoment(*m);
                why = differences(live, Live::now());
            }
            if (!why.empty() && ++failed <= 3) {
                ADD_FAILURE() << "seed " << seed << ": the replay differs in" << why << "\nmoment "
                              << text << "\ndoors:" << play.doors();
            }
        }
    }
    EXPECT_EQ(failed, 0) << "plays whose moment does not replay to the live state";
}

} // namespace
