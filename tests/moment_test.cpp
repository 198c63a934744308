// A moment's text: what is written reads back the same, and anything else
// an address could hold reads as nothing. A replayed moment ends in the
// very state live play reached with the same kicks at the same steps.
#include "app/controls/keys.h"
#include "app/controls/panelcontrols.h"
#include "app/frame/frameview.h"
#include "app/moments/commandline.h"
#include "app/moments/moment.h"
#include "app/play/momentplay.h"
#include "app/play/step.h"
#include "app/scene/views.h"
#include "app/teaching/goalplay.h"
#include "app/time/timecontrol.h"
#include "loop_fixture.h"
#include "teaching_fixture.h"

#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

using app::Moment;
using app::MomentKick;
using app::parsemoment;
using app::Speed;
using app::timecontrol;
using app::writemoment;

// The views in the link's order: previews, projector, vectors, energy.
app::Views viewsof(bool previews, bool projector, bool vectors, bool energy, bool sound = false) {
    app::Views v;
    v.set(app::View::sound, sound);
    v.set(app::View::previews, previews);
    v.set(app::View::projector, projector);
    v.set(app::View::vectors, vectors);
    v.set(app::View::energy, energy);
    return v;
}

Moment manykicks(std::size_t n) {
    Moment m;
    for (std::size_t i = 0; i < n; ++i) {
        m.kicks.push_back({static_cast<long long>(i), "up"});
    }
    m.step = static_cast<long long>(n);
    return m;
}

TEST(MomentText, WrittenMomentsReadBackTheSame) {
    struct Case {
        const char *what;
        Moment moment;
        const char *text;
    };
    const std::vector<Case> cases{
        {"the start", Moment{}, "s=0;p=0;r=1;v=0000"},
        {"kicks, paused, slowed, every view",
         Moment{{{120, "up"}, {300, "down"}, {300, "left"}, {450, "right"}},
                450,
                true,
                Speed::sixteenth,
                viewsof(true, true, true, true, true),
                std::nullopt},
         "k=120u,300d,300l,450r;s=450;p=1;r=16;v=111101"},
        {"the limits",
         Moment{{{0, "up"}, {1000000, "down"}},
                1000000,
                false,
                Speed::quarter,
                viewsof(false, true, false, true),
                std::nullopt},
         "k=0u,1000000d;s=1000000;p=0;r=4;v=0101"},
        {"the most kicks", manykicks(app::momentkicks), nullptr},
        {"four times", Moment{{}, 0, false, Speed::times4, {}, std::nullopt},
         "s=0;p=0;r=x4;v=0000"},
        {"sixteen times, paused", Moment{{}, 7, true, Speed::times16, {}, std::nullopt},
         "s=7;p=1;r=x16;v=0000"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const std::string text = writemoment(c.moment);
        if (c.text != nullptr) {
            EXPECT_EQ(text, c.text);
        }
        EXPECT_EQ(parsemoment(text), c.moment);
    }
}

// The goal: a built-in one by its number, or a teacher's own; every text
// read is written back exactly as it came.
TEST(MomentText, TheGoalReadsBackTheSame) {
    using app::Measure;
    using app::MomentGoal;
    app::Views goals;
    goals.set(app::View::goals, true);
    app::Views goalsandenergy = goals;
    goalsandenergy.set(app::View::energy, true);
    struct Case {
        const char *text;
        app::Views views;
        MomentGoal goal;
    };
    const std::vector<Case> cases{
        {"s=0;p=0;r=1;v=00001;g=1", goals, {1, {}}},
        {"s=0;p=0;r=1;v=00011;g=7", goalsandenergy, {7, {}}},
        {"s=0;p=0;r=1;v=00001;g=pe20:2,ap20:2",
         goals,
         {0, {{Measure::periapsis, 20000, 2000}, {Measure::apoapsis, 20000, 2000}}}},
        {"s=0;p=0;r=1;v=00001;g=t12.566:0.6", goals, {0, {{Measure::period, 12566, 600}}}},
        {"s=0;p=0;r=1;v=00001;g=e0:0.05", goals, {0, {{Measure::eccentricity, 0, 50}}}},
        {"s=0;p=0;r=1;v=00001;g=ap0.001:0.001", goals, {0, {{Measure::apoapsis, 1, 1}}}},
        {"s=0;p=0;r=1;v=00001;g=ap100000:100000",
         goals,
         {0, {{Measure::apoapsis, 100000000, 100000000}}}},
        {"s=0;p=0;r=1;v=00001;g=esc", goals, {0, {{Measure::escape, 0, 0}}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<Moment> m = parsemoment(c.text);
        ASSERT_TRUE(m);
        EXPECT_EQ(m->views, c.views);
        EXPECT_EQ(m->goal, c.goal);
        EXPECT_EQ(writemoment(*m), c.text);
        const std::optional<app::Goal> goal = app::goalof(c.goal);
        ASSERT_TRUE(goal);
        if (c.goal.builtin == 0) {
            EXPECT_EQ(app::momentgoal(*goal), c.goal);
        }
    }
    // A link of the first four views still reads, with the goals off.
    EXPECT_FALSE(parsemoment("s=0;p=0;r=1;v=1000")->goal);
}

TEST(MomentText, AHostileGoalReadsAsNothing) {
    const std::string start = "s=0;p=0;r=1;v=00001;g=";
    ASSERT_TRUE(parsemoment(start + "pe20:2"));
    const std::vector<std::string> bad{
        "s=0;p=0;r=1;v=0000;g=3", // a goal with the goals view off
        "s=0;p=0;r=1;v=00001",    // the goals view on without a goal
        "s=0;p=0;r=1;v=00000",    // a later view's digit written though off
        "s=0;p=0;r=1;v=00000;g=3",
        "s=0;p=0;r=1;v=" + std::string(app::viewcount + 1, '1') + ";g=3", // a view too many
        start,
        start + "0",
        start + std::to_string(app::maxgoalid + 1), // a number no goal has
        start + "03",
        start + "99999999999999999999",
        start + "pe20",
        start + "pe20:",
        start + "pe:2",
        start + "pe20:0",
        start + "pe0:1",
        start + "t0:1",
        start + "pe20.0:1",
        start + "pe20.:1",
        start + "pe.5:1",
        start + "pe20.120:1",
        start + "pe20.1234:1",
        start + "pe100000.001:1",
        start + "pe100001:1",
        start + "pe20:100000.5",
        start + "pe-20:2",
        start + "pe+20:2",
        start + "pe2e1:2",
        start + "PE20:2",
        start + "pe020:2",
        start + "pe20:2,",
        start + ",pe20:2",
        start + "pe20:2,pe21:2",
        start + "pe20:2,ap20:2,t12:1",
        start + "esc,pe20:1",
        start + "pe20:1,esc",
        start + "esc:1",
        start + "esc1:1",
        start + "escx",
        start + "x20:2",
        start + "3;",
        start + "3;g=3",
        start + "pe20:2;v=1",
        start + "3%00",
        start + std::string(3000, '9'),
    };
    for (const std::string &text : bad) {
        SCOPED_TRACE(text.substr(0, 80));
        EXPECT_FALSE(parsemoment(text));
    }
}

// A number the reader refuses is refused whole: its digits are not left
// behind for the rest of the field to be read from. Each tail reads alone;
// after the refused number the moment reads as nothing.
TEST(MomentText, ARefusedNumberIsRefusedWhole) {
    struct Case {
        const char *head; // before the number
        const char *number;
        const char *tail; // after it
    };
    const std::string goal = "s=0;p=0;r=1;v=00001;g=";
    const std::vector<Case> cases{
        {goal.c_str(), "9", "esc"},           // past the built-in goals
        {goal.c_str(), "44", "e1:55.1"},      // past them by its second digit
        {goal.c_str(), "05", "e4:5.1"},       // a leading zero
        {goal.c_str(), "0", "esc"},           // no goal 0
        {goal.c_str(), "00", "t12:1"},        // a leading zero, then zero
        {goal.c_str(), "8", "pe20:2,ap20:2"}, // two targets after it
        {goal.c_str(), "99999999999999999999", "ap5:1"},
        {goal.c_str(), "12", "e0:0.05"},
        {"k=", "01", "1u;s=1;p=0;r=1;v=0000"},
        {"k=", "1000001", "1u;s=1;p=0;r=1;v=0000"},
        {"s=", "01", "1;p=0;r=1;v=0000"},
        {"s=", "1000001", "1;p=0;r=1;v=0000"},
    };
    for (const Case &c : cases) {
        const std::string tail = std::string(c.head) + c.tail;
        const std::string text = std::string(c.head) + c.number + c.tail;
        SCOPED_TRACE(text);
        ASSERT_TRUE(parsemoment(tail));
        EXPECT_FALSE(parsemoment(text));
    }
}

TEST(MomentText, AnythingElseReadsAsNothing) {
    const std::string good = "k=120u,300d;s=450;p=1;r=1;v=1000";
    ASSERT_TRUE(parsemoment(good));
    std::string manykicktext = writemoment(manykicks(app::momentkicks + 1));
    const std::vector<std::string> bad{
        "",
        "<script>alert(1)</script>",
        good + "<script>",
        "k=120u%00;s=450;p=1;r=1;v=1000",
        std::string("k=120u;s=450\0;p=1;r=1;v=1000", 28),
        "s=99999999999999999999999999;p=0;r=1;v=0000",
        "s=1000001;p=0;r=1;v=0000",
        "k=1000001u;s=1000001;p=0;r=1;v=0000",
        "k=-5u;s=450;p=0;r=1;v=0000",
        "s=-1;p=0;r=1;v=0000",
        "k=300u,120d;s=450;p=0;r=1;v=0000",
        "k=120u;s=100;p=0;r=1;v=0000",
        manykicktext,
        "k=120x;s=450;p=0;r=1;v=0000",
        "k=120U;s=450;p=0;r=1;v=0000",
        "k=120;s=450;p=0;r=1;v=0000",
        "k=u;s=450;p=0;r=1;v=0000",
        "k=;s=450;p=0;r=1;v=0000",
        "k=120u,;s=450;p=0;r=1;v=0000",
        "s=;p=0;r=1;v=0000",
        "s=450;p=;r=1;v=0000",
        "s=450;p=2;r=1;v=0000",
        "s=450;p=0;r=2;v=0000",
        "s=450;p=0;r=01;v=0000",
        "s=450;p=0;r=x8;v=0000",
        "s=450;p=0;r=x;v=0000",
        "s=450;p=0;r=X4;v=0000",
        "s=450;p=0;r=x4x;v=0000",
        "s=450;p=0;r=x16;",
        "s=450;p=0;r=;v=0000",
        "s=0450;p=0;r=1;v=0000",
        "s=450;p=0;r=1;v=000",
        "s=450;p=0;r=1;v=000000",
        "s=450;p=0;r=1",
        "p=0;s=450;r=1;v=0000",
        "s=450;p=0;r=1;v=0000;",
        " s=450;p=0;r=1;v=0000",
        "s=450;p=0;r=1;v=0000&m=s=1",
        "s=+450;p=0;r=1;v=0000",
        "s=4.5e2;p=0;r=1;v=0000",
        std::string(10000, 'k'),
        "k=" + std::string(10000, '1') + "u;s=1;p=0;r=1;v=0000",
    };
    for (const std::string &text : bad) {
        SCOPED_TRACE(text.substr(0, 80));
        EXPECT_FALSE(parsemoment(text));
    }
}

// Every link in the teacher's guide reads as a moment.
// A link names a built-in goal by its number, which stays the goal's
// wherever it stands in builtingoals: the numbers links have used (the
// teacher's guide's among them) keep meaning the same goals, and a goal
// is found by its number in any order of the table.
TEST(MomentText, ABuiltInGoalKeepsItsNumberWhereverItStands) {
    using app::Text;
    const struct {
        unsigned number;
        Text sentence;
    } linked[] = {
        {1, Text::goalfarside},    {2, Text::goalnearside}, {3, Text::goaltwiceperiod},
        {4, Text::goalcomeback},   {5, Text::goalescape},   {6, Text::goalsmallcircle},
        {7, Text::goalwidecircle},
    };
    for (const auto &c : linked) {
        const std::string text = "s=0;p=0;r=1;v=00001;g=" + std::to_string(c.number);
        SCOPED_TRACE(text);
        const std::optional<Moment> m = parsemoment(text);
        ASSERT_TRUE(m && m->goal);
        const std::optional<app::Goal> goal = app::goalof(*m->goal);
        ASSERT_TRUE(goal);
        EXPECT_EQ(goal->sentence, c.sentence);
        EXPECT_EQ(goal->id, c.number);
    }
    // The table turned round: each number still finds its goal.
    std::vector<app::Goal> reversed(app::builtingoals.rbegin(), app::builtingoals.rend());
    for (const app::Goal &g : app::builtingoals) {
        const std::optional<std::size_t> place = app::goalplace(reversed, g.id);
        ASSERT_TRUE(place) << g.id;
        EXPECT_EQ(reversed[*place].sentence, g.sentence) << g.id;
    }
    EXPECT_FALSE(app::goalplace(0));
    EXPECT_FALSE(parsemoment("s=0;p=0;r=1;v=00001;g=" + std::to_string(app::maxgoalid + 1)));
}

TEST(MomentText, TheGuidesLinksRead) {
    std::ifstream file(std::string(ORBITAL_KICK_SOURCE_DIR) + "/docs/teaching.md");
    ASSERT_TRUE(file);
    std::stringstream guide;
    guide << file.rdbuf();
    const std::string text = guide.str();
    const std::regex link(R"(orbital-kick\.html\?m=([^`\s]*))");
    int links = 0;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), link);
         it != std::sregex_iterator(); ++it) {
        SCOPED_TRACE((*it)[1].str());
        EXPECT_TRUE(parsemoment((*it)[1].str()));
        ++links;
    }
    EXPECT_GT(links, 0);
}

namespace {

// What a replay must reproduce, bit for bit.
struct State {
    sim::Vec3 m2pos, m2vel, m3pos, m3vel;
    std::size_t trail = 0;
    long long step = 0;
    double simtime = 0.0;
};
State state() {
    return {sim::m2.pos,        sim::m2.vel,        sim::m3.pos,
            sim::m3.vel,        app::trail3.size(), app::currentmoment().step,
            app::lesson.simtime};
}
void expectsame(const State &got, const State &want) {
    for (const auto &[g, w] :
         {std::pair{got.m2pos, want.m2pos}, std::pair{got.m2vel, want.m2vel},
          std::pair{got.m3pos, want.m3pos}, std::pair{got.m3vel, want.m3vel}}) {
        EXPECT_EQ(g.x, w.x);
        EXPECT_EQ(g.y, w.y);
        EXPECT_EQ(g.z, w.z);
    }
    EXPECT_EQ(got.trail, want.trail);
    EXPECT_EQ(got.step, want.step);
    EXPECT_EQ(got.simtime, want.simtime);
}

} // namespace

class MomentPlay : public apptest::Teaching {
  protected:
    // Live play as the loop has it: the keys due in the pacing call, then
    // the work after it.
    static void playlive(const std::vector<MomentKick> &kicks, long long steps) {
        auto next = kicks.begin();
        for (long long step = 0; step <= steps; ++step) {
            for (; next != kicks.end() && next->step == step; ++next) {
                press(next->key.c_str());
            }
            if (step < steps) {
                app::afterpacing();
            }
        }
    }
};

TEST_F(MomentPlay, ReplayEndsInTheStateLivePlayReached) {
    struct Case {
        const char *what;
        std::vector<MomentKick> kicks;
        long long steps;
    };
    const std::vector<Case> cases{
        {"no kick", {}, 500},
        {"one prograde kick", {{100, "up"}}, 1200},
        {"kicks of every kind, two at one step",
         {{0, "up"}, {250, "left"}, {250, "down"}, {900, "right"}},
         2000},
        {"a kick at the step reached", {{300, "down"}, {600, "up"}}, 600},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        press(app::resetkey);
        playlive(c.kicks, c.steps);
        const State live = state();
        const Moment taken = app::currentmoment();
        EXPECT_EQ(taken.kicks, c.kicks);
        EXPECT_EQ(taken.step, c.steps);

        const std::optional<Moment> read = parsemoment(writemoment(taken));
        ASSERT_TRUE(read);
        press("up"); // somewhere else before the replay
        app::afterpacing();
        app::replaymoment(*read);
        expectsame(state(), live);
        EXPECT_EQ(app::currentmoment(), taken);
    }
}

// The page replays a long moment a piece at a time between its frames: a
// kick due where one piece ends and the next begins must be handed in once,
// and the moment's pause and views wait for the end.
TEST_F(MomentPlay, ReplayInPiecesEndsInTheSameStateAsInOne) {
    Moment m;
    m.kicks = {{0, "up"}, {3, "left"}, {250, "down"}, {250, "right"}, {599, "up"}};
    m.step = 600;
    m.paused = true;
    m.speed = Speed::times4;
    m.views = viewsof(true, false, true, false);
    app::replaymoment(m);
    const State whole = state();
    for (const long long piece : {1LL, 3LL, 250LL, 599LL, 600LL, 100000LL}) {
        SCOPED_TRACE(piece);
        press("down"); // somewhere else before the replay
        app::afterpacing();
        app::MomentReplay replay(m);
        long long pieces = 1;
        double taken = replay.taken();
        while (!replay.takesteps(piece)) {
            ++pieces;
            EXPECT_FALSE(app::timecontrol.paused());
            EXPECT_GT(replay.taken(), taken);
            EXPECT_LT(replay.taken(), 1.0);
            taken = replay.taken();
        }
        EXPECT_TRUE(replay.ended());
        EXPECT_EQ(replay.taken(), 1.0);
        EXPECT_EQ(pieces, (m.step + piece - 1) / piece);
        expectsame(state(), whole);
        EXPECT_EQ(app::currentmoment(), m);
        EXPECT_TRUE(replay.takesteps(piece)); // ended: nothing more
        expectsame(state(), whole);
    }
}

TEST_F(MomentPlay, ReplaySetsTheTimeControlsAndViews) {
    Moment m;
    m.kicks = {{10, "up"}};
    m.step = 40;
    m.paused = true;
    m.speed = Speed::quarter;
    m.views = viewsof(true, true, true, false);
    app::replaymoment(m);
    EXPECT_EQ(app::currentmoment(), m);
    EXPECT_FALSE(app::afterpacing()); // paused: no step
}

// A goal's link sets the goal before its start, so the replay makes the
// goal's setup kick and counts the learner's kicks as live play did.
TEST_F(MomentPlay, ReplayStartsTheGoalAndCountsItsKicks) {
    for (const std::size_t number : {std::size_t{4}, std::size_t{6}}) {
        SCOPED_TRACE(number);
        app::choosegoal(*app::goalplace(static_cast<unsigned>(number)));
        setview(app::View::goals, true);
        press(app::resetkey);
        playlive({{0, "down"}, {99, "down"}}, 150);
        const State live = state();
        const app::GoalRun run = app::goalplay.run;
        const Moment taken = app::currentmoment();
        ASSERT_TRUE(taken.goal);
        EXPECT_EQ(taken.goal->builtin, number);

        setview(app::View::goals, false);
        app::choosegoal(0);
        press("up");
        app::replaymoment(*parsemoment(writemoment(taken)));
        expectsame(state(), live);
        EXPECT_EQ(app::goalplay.number(), number);
        EXPECT_EQ(app::goalplay.run.kicks, run.kicks);
        EXPECT_EQ(app::goalplay.run.status, run.status);
        EXPECT_EQ(app::currentmoment(), taken);
    }
    // A teacher's own goal comes back as it was written.
    const std::string own = "s=0;p=0;r=1;v=00001;g=pe20:2,ap25.5:0.25";
    app::replaymoment(*parsemoment(own));
    EXPECT_TRUE(app::goalplay.own);
    EXPECT_EQ(app::goalplay.owngoal.targets[1].value, 25.5);
    EXPECT_EQ(writemoment(app::currentmoment()), own);
}

// A link with a digit for every view, all on, as the command line takes
// it: the moment opens with every view's check box on, and is written
// back the same.
TEST_F(MomentPlay, ALinkWithEveryViewOnOpensWithEveryCheckBoxOn) {
    const std::string text = "s=0;p=1;r=1;v=" + std::string(app::viewcount, '1') + ";g=1";
    const app::CommandLine line = app::readcommandline({"--moment", text});
    ASSERT_EQ(line.error, "");
    ASSERT_TRUE(line.moment);
    app::replaymoment(*line.moment);
    const app::FrameView shown = frame();
    for (const app::PanelControl &c : app::panelcontrols) {
        if (c.control.kind == app::ControlKind::toggleview) {
            EXPECT_TRUE(app::controlon(shown, c)) << c.id;
        }
    }
    EXPECT_EQ(writemoment(app::currentmoment()), text);
}

TEST_F(MomentPlay, ResetEmptiesTheKicks) {
    press("up");
    app::afterpacing();
    press(app::resetkey);
    app::afterpacing();
    app::afterpacing();
    const Moment m = app::currentmoment();
    EXPECT_TRUE(m.kicks.empty());
    EXPECT_EQ(m.step, 2);
}

} // namespace

// Live play through the program's own loop, as a user has it: time running
// at a speed, each kick pressed in the pacing call at its step, Pause at
// the last one; the moment copied from it and replayed elsewhere ends in
// the very same state, bit for bit.
class MomentLive : public apptest::FakeLoop {};

TEST_F(MomentLive, ReplayOfLivePlayThroughTheLoopEndsInTheSameState) {
    struct Case {
        const char *what;
        Speed speed;
        std::vector<MomentKick> kicks;
        long long steps;
    };
    const std::vector<Case> cases{
        {"running at full speed, one prograde kick", Speed::full, {{100, "up"}}, 400},
        {"at x16, kicks of every kind, two at one step",
         Speed::times16,
         {{0, "up"}, {250, "left"}, {250, "down"}, {900, "right"}},
         2000},
        {"at x4, a kick at the step reached", Speed::times4, {{300, "down"}, {600, "up"}}, 600},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        press(app::resetkey);
        timecontrol.resume();
        timecontrol.setspeed(c.speed);
        work = 0.2 / timecontrol.rate();
        std::size_t next = 0;
        keysnow = [&] {
            std::vector<std::string> keys;
            const long long step = app::currentmoment().step;
            for (; next < c.kicks.size() && c.kicks[next].step == step; ++next) {
                keys.push_back(c.kicks[next].key);
            }
            if (step == c.steps) {
                timecontrol.pause(); // before the step of this pacing call
            }
            return keys;
        };
        run(static_cast<double>(c.steps) / timecontrol.rate() + 1.0);
        keysnow = nullptr;
        ASSERT_TRUE(timecontrol.paused());
        ASSERT_EQ(next, c.kicks.size());
        const State live = state();
        const Moment taken = app::currentmoment();
        EXPECT_EQ(taken.kicks, c.kicks);
        EXPECT_EQ(taken.step, c.steps);
        EXPECT_TRUE(taken.paused);
        EXPECT_EQ(taken.speed, c.speed);

        const std::optional<Moment> read = parsemoment(writemoment(taken));
        ASSERT_TRUE(read);
        press("up"); // somewhere else before the replay
        timecontrol.resume();
        run(0.5);
        app::replaymoment(*read);
        expectsame(state(), live);
        EXPECT_EQ(app::currentmoment(), taken);
    }
}
