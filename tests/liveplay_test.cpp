// Live play against its moment (liveplay.h): random plays through every
// door a learner or a course page has (the keys through the keyboard's
// path, the panel's commands through their queue, a course page's messages
// through the host link, steps of the loop, views switched, goals chosen
// and Next goal, resets), then the moment written as Copy link or the
// "state" answer writes it, replayed from a fresh start: the bodies must be
// the very same, bit for bit, and so must the views, the speed, the pause
// and the goal. The plays are deterministic, each from its seed; a play
// that fails prints its doors.
#include "app/controls/locks.h"
#include "app/moments/message.h"
#include "app/moments/moment.h"
#include "app/play/commands.h"
#include "app/play/hostlink.h"
#include "app/play/momentplay.h"
#include "app/teaching/goalplay.h"
#include "app/time/loop.h"
#include "liveplay.h"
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
using namespace apptest::liveplay;

class LivePlay : public apptest::Teaching {
  protected:
    void SetUp() override {
        apptest::freshstart();
        openhostlink();
        takehostreplies();
    }
    void TearDown() override {
        takehostreplies();
        Teaching::TearDown();
    }
    // The moment `play` has come to, replayed from a fresh start: what
    // differs from the live state (nothing: empty), and the moment's text.
    std::pair<std::string, std::string> replayed(Play &play, bool state) {
        const Live live = Live::now();
        const std::string text = play.moment(state);
        const std::optional<Moment> m = parsemoment(text);
        apptest::freshstart();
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
            apptest::freshstart();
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
            apptest::freshstart();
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
