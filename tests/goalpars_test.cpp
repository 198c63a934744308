// The par of every built-in goal against an exhaustive search
// (goalsearch.h): nothing beats it, not even with every tolerance a little
// wider, and the par's own play, played through the key path and the
// loop's steps, reaches the goal; the goals of the teacher's guide can be
// reached. The search takes seconds in a release build and minutes under
// the sanitizers, which do not build this test (tests/CMakeLists.txt).
#include "app/moments/moment.h"
#include "app/play/momentplay.h"
#include "app/teaching/goalreadout.h"
#include "app/teaching/goals.h"
#include "goalplay_fixture.h"

#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace app;
using apptest::GoalPars;

TEST_F(GoalPars, EachBuiltInGoalsParReachesItAndAWrongPlayDoesNot) {
    for (std::size_t i = 0; i < builtingoals.size(); ++i) {
        const Goal &goal = builtingoals[i];
        SCOPED_TRACE("goal " + std::to_string(goal.id));
        startgoal(goal.id);
        ASSERT_GT(goal.par, 0U);
        // Nothing beats the par, not even with every tolerance a little
        // wider: no fewer kicks, no less |Δv| with as many.
        const std::optional<apptest::GoalSolution> loose =
            apptest::GoalSearch(goal, 2.0, 0.1).best(goal.par);
        ASSERT_TRUE(loose);
        EXPECT_EQ(loose->kicks.size(), goal.par) << "a play with fewer kicks: " << said(*loose);
        EXPECT_GE(loose->dv, goal.pardv - 1e-9) << "a play with less |Δv|: " << said(*loose);
        // And the par's own play, for the goal as it stands.
        const std::optional<apptest::GoalSolution> best = apptest::GoalSearch(goal).best(goal.par);
        ASSERT_TRUE(best);

        EXPECT_EQ(best->kicks.size(), goal.par);
        EXPECT_NEAR(best->dv, goal.pardv, 1e-9);

        // Played live, it reaches the goal within a lap and a bit.
        const unsigned long long reached = goalplay.reached;
        play(best->kicks, 1.2);
        EXPECT_EQ(goalplay.run.status, GoalStatus::reached);
        EXPECT_EQ(goalplay.run.kicks, goal.par);
        EXPECT_NEAR(goalplay.run.dv, goal.pardv, 1e-9);
        EXPECT_EQ(goalplay.reached, reached + 1);
        EXPECT_EQ(goallines(goalplay).back().label, goalscore(goal, goalplay.run));

        // Each kick made the other way along the motion (a radial one
        // backwards) never reaches it.
        press(resetkey);
        std::vector<apptest::PlannedKick> wrong = best->kicks;
        for (apptest::PlannedKick &k : wrong) {
            k.key = opposite(k.key);
        }
        play(wrong, 3.0);
        EXPECT_NE(goalplay.run.status, GoalStatus::reached);
        EXPECT_EQ(goalplay.reached, reached + 1);
    }
}

// The search makes a first kick from the start circle at once only: a
// kick at any step of the circle's lap gives the same orbit, turned.
TEST_F(GoalPars, AFirstKickAnywhereOnTheStartCircleGivesTheSameOrbit) {
    const State start{sim::m2, sim::m3};
    const sim::OrbitElements circle = sim::orbitelements(sim::m2, sim::m3);
    ASSERT_LT(circle.e, 1e-3);
    const long long lap = std::llround(std::ceil(circle.period / sim::dt));
    for (const Kick &k : kicks) {
        SCOPED_TRACE(k.key);
        sim::m2 = start.m2;
        sim::m3 = start.m3;
        std::optional<sim::OrbitElements> first;
        double worst = 0.0;
        for (long long s = 0; s <= lap; ++s) {
            const sim::Body m3 = sim::m3;
            sim::m3.vel += *kickdelta(k, sim::m3);
            const sim::OrbitElements el = sim::orbitelements(sim::m2, sim::m3);
            sim::m3 = m3;
            if (!first) {
                first = el;
            }
            worst = std::max({worst, std::abs(el.periapsis - first->periapsis),
                              std::abs(el.bound ? el.apoapsis - first->apoapsis : 0.0)});
            sim::rkstep();
        }
        // Far inside the search's slack (0.1) and every goal's tolerance.
        EXPECT_LT(worst, 0.02);
    }
    sim::m2 = start.m2;
    sim::m3 = start.m3;
}

// Every goal activity of the teacher's guide opens its goal, which the
// search can reach in at most three kicks.
TEST_F(GoalPars, TheGuidesGoalsCanBeReached) {
    std::ifstream file(std::string(ORBITAL_KICK_SOURCE_DIR) + "/docs/teaching.md");
    ASSERT_TRUE(file);
    std::stringstream guide;
    guide << file.rdbuf();
    const std::string text = guide.str();
    const std::size_t section = text.find("## Goals");
    ASSERT_NE(section, std::string::npos);
    const std::string goals = text.substr(section);
    const std::regex link(R"(orbital-kick\.html\?m=([^`\s]*))");
    int links = 0;
    for (auto it = std::sregex_iterator(goals.begin(), goals.end(), link);
         it != std::sregex_iterator(); ++it, ++links) {
        SCOPED_TRACE((*it)[1].str());
        const std::optional<Moment> m = parsemoment((*it)[1].str());
        ASSERT_TRUE(m);
        ASSERT_TRUE(m->goal);
        replaymoment(*m);
        EXPECT_TRUE(goalson());
        const Goal &goal = goalplay.goal();
        EXPECT_TRUE(apptest::GoalSearch(goal).best(goal.par > 0 ? goal.par : 3));
    }
    EXPECT_GT(links, 0);
}

} // namespace
