// Goals: the engine's verdict on the orbits that matter (just inside, just
// outside, open, frozen, not a number), an attempt's course to "reached",
// goals played through the program's own key path and steps (the setup
// kick, each target row, known plays against the par, Next goal, what is
// said). The par search itself is goalpars_test.cpp.
#include "app/frame/announcements.h"
#include "app/play/commands.h"
#include "app/play/step.h"
#include "app/teaching/goalplay.h"
#include "app/teaching/goalreadout.h"
#include "app/teaching/goals.h"
#include "app/teaching/readout.h"
#include "goalplay_fixture.h"

#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace app;
using apptest::GoalPars;

constexpr double nan = std::numeric_limits<double>::quiet_NaN();

// A bound orbit with these apsides about a mass of 1000.
sim::OrbitElements ellipse(double periapsis, double apoapsis) {
    sim::OrbitElements el;
    el.mu = 1000.0;
    el.a = 0.5 * (periapsis + apoapsis);
    el.e = (apoapsis - periapsis) / (apoapsis + periapsis);
    el.periapsis = periapsis;
    el.apoapsis = apoapsis;
    el.period = 2.0 * std::numbers::pi * std::sqrt(el.a * el.a * el.a / el.mu);
    el.energy = -el.mu / (2.0 * el.a);
    el.bound = true;
    return el;
}

sim::OrbitElements hyperbola(double periapsis) {
    sim::OrbitElements el;
    el.mu = 1000.0;
    el.a = -50.0;
    el.e = 1.2;
    el.periapsis = periapsis;
    el.apoapsis = std::numeric_limits<double>::infinity();
    el.period = std::numeric_limits<double>::infinity();
    el.energy = 10.0;
    el.bound = false;
    return el;
}

Goal goalof(std::initializer_list<Target> targets) {
    Goal g;
    for (const Target &t : targets) {
        g.targets[g.count++] = t;
    }
    return g;
}

TEST(GoalCheck, SaysHowFarEachTargetIsInEveryKindOfState) {
    const Goal circle = goalof({{Measure::periapsis, 20.0, 2.0}, {Measure::apoapsis, 20.0, 2.0}});
    const Goal period = goalof({{Measure::period, 12.5, 0.5}});
    const Goal eccentric = goalof({{Measure::eccentricity, 0.5, 0.05}});
    const Goal escape = goalof({{Measure::escape, 0.0, 0.0}});
    sim::OrbitElements nanorbit = ellipse(10.0, 10.0);
    nanorbit.periapsis = nan;
    nanorbit.apoapsis = nan;
    nanorbit.e = nan;
    nanorbit.period = nan;
    nanorbit.energy = nan;
    sim::OrbitElements radial = ellipse(0.0, 30.0);
    radial.degenerate = true;
    struct Case {
        const char *what;
        const Goal &goal;
        sim::OrbitElements orbit;
        bool frozen;
        bool met;
        std::vector<double> off; // each target's distance outside its tolerance
    };
    const double inf = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        {"both just inside", circle, ellipse(18.001, 21.999), false, true, {0.0, 0.0}},
        {"on the edges", circle, ellipse(18.0, 22.0), false, true, {0.0, 0.0}},
        {"periapsis just outside", circle, ellipse(17.9, 21.0), false, false, {0.1, 0.0}},
        {"apoapsis just outside", circle, ellipse(19.0, 22.25), false, false, {0.0, 0.25}},
        {"the start circle", circle, ellipse(10.0, 10.0), false, false, {8.0, 8.0}},
        {"open orbit: no apoapsis", circle, hyperbola(20.0), false, false, {0.0, inf}},
        {"frozen after a collision", circle, ellipse(20.0, 20.0), true, false, {inf, inf}},
        {"not a number", circle, nanorbit, false, false, {inf, inf}},
        {"period just inside", period, ellipse(10.0, 20.0), false, false, {}},
        {"period of an open orbit", period, hyperbola(5.0), false, false, {inf}},
        {"eccentricity inside", eccentric, ellipse(10.0, 29.0), false, true, {0.0}},
        {"eccentricity of a radial fall", eccentric, radial, false, false, {inf}},
        {"escape on an open orbit", escape, hyperbola(5.0), false, true, {0.0}},
        {"escape on a bound orbit", escape, ellipse(10.0, 200.0), false, false, {inf}},
        {"escape while frozen", escape, hyperbola(5.0), true, false, {inf}},
        {"escape of not a number", escape, nanorbit, false, false, {inf}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const GoalCheck check = checkgoal(c.goal, c.orbit, c.frozen);
        EXPECT_EQ(check.met, c.met);
        ASSERT_EQ(check.count, c.goal.count);
        for (std::size_t i = 0; i < c.off.size(); ++i) {
            if (std::isinf(c.off[i])) {
                EXPECT_EQ(check.targets[i].off, c.off[i]) << "target " << i;
            } else {
                EXPECT_NEAR(check.targets[i].off, c.off[i], 1e-9) << "target " << i;
            }
            EXPECT_EQ(check.targets[i].met, c.off[i] == 0.0) << "target " << i;
        }
    }
    // The period case: a = 15, period 2π √(15³/1000) = 11.54, 0.46 outside.
    EXPECT_NEAR(checkgoal(period, ellipse(10.0, 20.0), false).targets[0].off,
                12.5 - 0.5 - ellipse(10.0, 20.0).period, 1e-12);
    // No target at all is never met.
    EXPECT_FALSE(checkgoal(Goal{}, ellipse(10.0, 10.0), false).met);
}

// An attempt: within the targets it holds, and is reached after a whole
// lap (an escape at once); a kick starts the hold again; the score stands
// after the goal is reached, and a collision ends the attempt.
TEST(GoalRun, HoldsForALapThenReachesAndTheScoreStands) {
    const Goal circle = goalof({{Measure::periapsis, 20.0, 2.0}, {Measure::apoapsis, 20.0, 2.0}});
    const sim::OrbitElements near = ellipse(19.0, 21.0), far = ellipse(10.0, 25.0);
    const double dt = 0.02;
    GoalRun run;
    run.kicked(circle, 2.0, far, false);
    EXPECT_EQ(run.status, GoalStatus::trying);
    run.kicked(circle, -6.0, near, false);
    EXPECT_EQ(run.status, GoalStatus::holding);
    EXPECT_EQ(run.kicks, 2U);
    EXPECT_DOUBLE_EQ(run.dv, 8.0);
    const int lap = static_cast<int>(std::ceil(near.period / dt));
    for (int i = 0; i < lap - 2; ++i) {
        run.stepped(circle, dt, near, false);
    }
    EXPECT_EQ(run.status, GoalStatus::holding);
    run.kicked(circle, 2.0, near, false); // the hold starts again
    for (int i = 0; i < lap - 2; ++i) {
        run.stepped(circle, dt, near, false);
    }
    EXPECT_EQ(run.status, GoalStatus::holding);
    for (int i = 0; i < 3; ++i) {
        run.stepped(circle, dt, near, false);
    }
    EXPECT_EQ(run.status, GoalStatus::reached);
    run.kicked(circle, 6.0, far, false);
    run.stepped(circle, dt, far, true);
    EXPECT_EQ(run.status, GoalStatus::reached);
    EXPECT_EQ(run.kicks, 3U);
    EXPECT_DOUBLE_EQ(run.dv, 10.0);

    GoalRun leaving; // out of the targets before the lap is over
    leaving.kicked(circle, 2.0, near, false);
    for (int i = 0; i < lap; ++i) {
        leaving.stepped(circle, dt, i == lap / 2 ? far : near, false);
    }
    EXPECT_EQ(leaving.status, GoalStatus::holding);

    GoalRun crashed;
    crashed.kicked(circle, 2.0, near, false);
    crashed.stepped(circle, dt, near, true);
    EXPECT_EQ(crashed.status, GoalStatus::collided);
    crashed.kicked(circle, 2.0, near, false);
    for (int i = 0; i < 2 * lap; ++i) {
        crashed.stepped(circle, dt, near, false);
    }
    EXPECT_EQ(crashed.status, GoalStatus::collided);
    EXPECT_EQ(crashed.kicks, 1U);

    GoalRun escape;
    escape.kicked(goalof({{Measure::escape, 0.0, 0.0}}), 2.0, hyperbola(10.0), false);
    EXPECT_EQ(escape.status, GoalStatus::reached);

    GoalRun bad; // a kick of no finite size counts as a kick of none
    bad.kicked(circle, nan, far, false);
    EXPECT_EQ(bad.kicks, 1U);
    EXPECT_EQ(bad.dv, 0.0);
}

TEST(GoalRings, OnlyPeriapsisAndApoapsisAreDrawnInTheOrbitsPlane) {
    const Goal mixed = goalof({{Measure::period, 12.0, 1.0}, {Measure::apoapsis, 25.0, 1.5}});
    const std::vector<GoalRing> rings = goalrings(mixed, {1.0, 2.0, 3.0}, {0.0, 1.0, 0.0});
    ASSERT_EQ(rings.size(), 1U);
    EXPECT_EQ(rings[0].measure, Measure::apoapsis);
    EXPECT_EQ(rings[0].radius, 25.0);
    EXPECT_EQ(rings[0].tolerance, 1.5);
    EXPECT_EQ(rings[0].centre, (sim::Vec3{1.0, 2.0, 3.0}));
    EXPECT_EQ(rings[0].normal, (sim::Vec3{0.0, 1.0, 0.0}));
    // A frozen or falling orbit has no plane: the scene's own.
    EXPECT_EQ(goalrings(mixed, {}, {}).at(0).normal, (sim::Vec3{0.0, 0.0, 1.0}));
    EXPECT_EQ(goalrings(mixed, {}, {nan, 0.0, 0.0}).at(0).normal, (sim::Vec3{0.0, 0.0, 1.0}));
    EXPECT_TRUE(goalrings(goalof({{Measure::periapsis, nan, 1.0}}), {}, {}).empty());
    EXPECT_TRUE(goalrings(goalof({{Measure::escape, 0.0, 0.0}}), {}, {}).empty());
}

// Plays known to reach a goal, played live: each reaches it, and none
// beats its par (fewer kicks, or as many with less |Δv|).
TEST_F(GoalPars, NoKnownPlayBeatsThePar) {
    struct Case {
        unsigned goal; // its number (goals.h)
        std::vector<apptest::PlannedKick> kicks;
    };
    const Case cases[] = {
        {7, {{0, "up"}, {65, "up"}, {136, "left"}}},
        {7, {{0, "up"}, {24, "up"}, {106, "left"}}},
        {2, {{0, "right"}, {168, "down"}}},
        {2, {{0, "down"}}},
        {6, {{0, "down"}, {89, "down"}}},
        {5, {{0, "up"}, {0, "up"}, {0, "up"}}},
    };
    for (const Case &c : cases) {
        const Goal &goal = builtingoals[*goalplace(c.goal)];
        std::ostringstream said;
        said << "goal " << c.goal << ":";
        for (const apptest::PlannedKick &k : c.kicks) {
            said << " " << k.step << k.key;
        }
        SCOPED_TRACE(said.str());
        startgoal(c.goal);
        play(c.kicks, 1.2);
        ASSERT_EQ(goalplay.run.status, GoalStatus::reached);
        const bool beats = goalplay.run.kicks < goal.par ||
                           (goalplay.run.kicks == goal.par && goalplay.run.dv < goal.pardv - 1e-9);
        EXPECT_FALSE(beats) << goalplay.run.kicks << " kicks, |Δv| " << goalplay.run.dv
                            << " against par " << goal.par << ", |Δv| " << goal.pardv;
    }
}

// "1" starts the goal again, with its setup kick and none of the
// learner's counted; with the goals off, "1" leaves the start orbit as ever.
// The setup kick goes the key's own path: the readout's last kick, the
// arrow, the kick's sound and the recorder all have it.
TEST_F(GoalPars, ResetStartsTheAttemptAgainWithTheSetupKick) {
    startgoal(4); // kicked away: bring it back
    const char *setupkey = builtingoals[*goalplace(4)].setup;
    ASSERT_NE(setupkey, nullptr);
    const Kick *setup = findkick(setupkey);
    ASSERT_NE(setup, nullptr);
    const sim::OrbitElements away = sim::orbitelements(sim::m2, sim::m3);
    EXPECT_GT(away.apoapsis, 20.0);
    EXPECT_EQ(goalplay.run.kicks, 0U);
    EXPECT_TRUE(goalplay.run.check.count > 0 && !goalplay.run.check.met);
    auto saysthesetup = [&] {
        EXPECT_EQ(lesson.lastkick, setup);
        ASSERT_TRUE(lesson.triangle);
        apptest::expectvec(pointer.axis, lesson.triangle->delta_v * setup->arrowscale, 0.0);
        const Readout r = makereadout(sim::orbitelements(sim::m2, sim::m3), lesson, 0.0, false);
        EXPECT_EQ(readoutvalue(r, Text::lastkick), std::string(text(setup->name)) + " 2.00");
        EXPECT_EQ(lesson.tally.lastkick, setup); // the sound's cue
        EXPECT_FALSE(lesson.tally.resetlast);
    };
    saysthesetup();
    const unsigned long long kicks = lesson.tally.kicks;
    press("left");
    EXPECT_EQ(goalplay.run.kicks, 1U);
    press(resetkey);
    EXPECT_EQ(goalplay.run.kicks, 0U);
    EXPECT_EQ(lesson.tally.kicks, kicks + 2); // the learner's and the setup's again
    saysthesetup();
    EXPECT_EQ(sim::orbitelements(sim::m2, sim::m3).apoapsis, away.apoapsis);
    setview(View::goals, false);
    press(resetkey);
    EXPECT_NEAR(sim::orbitelements(sim::m2, sim::m3).apoapsis, 10.0, 0.01);
    press("up"); // not counted while the goals are off
    EXPECT_EQ(goalplay.run.kicks, 0U);
}

// Plays through the key path and the loop's steps, and what the goal's
// rows then say: each target against the orbit now, and the status. Goal 2
// takes any periapsis below 5 that clears the central body; after
// "Reached", the rows follow the orbit (an escape bound again, a
// collision) while the score stands.
TEST_F(GoalPars, EachTargetRowSaysTheOrbitNowAndTheScoreStands) {
    struct Case {
        const char *what;
        unsigned goal; // its number (goals.h)
        std::vector<apptest::PlannedKick> kicks;
        long long steps;               // since the goal's start
        std::vector<std::string> rows; // the target rows, then the status
    };
    const Case cases[] = {
        {"goal 2: a retrograde kick, periapsis 4.71",
         2,
         {{0, "down"}},
         400,
         {"periapsis now 4.71: met", "Reached in 1 kick (par 1)."}},
        {"goal 2: periapsis 1.77, clear of the central body",
         2,
         {{0, "right"}, {168, "down"}},
         1000,
         {"periapsis now 1.77: met", "Reached in 2 kicks (par 1)."}},
        {"goal 2: the periapsis inside the central body",
         2,
         {{0, "down"}, {0, "down"}, {0, "down"}},
         600,
         {"periapsis now -: not yet", "Collided: press 1 to try again."}},
        {"goal 2: periapsis 6.25, not yet below 5",
         2,
         {{0, "left"}},
         400,
         {"periapsis now 6.25: not yet"}},
        {"goal 5: escaped, then bound again",
         5,
         {{0, "up"}, {0, "up"}, {0, "up"}, {1, "down"}, {1, "down"}, {1, "down"}},
         50,
         {"escape: not yet", "Reached in 3 kicks (par 2)."}},
        {"goal 5: escaped and still open",
         5,
         {{0, "up"}, {0, "up"}, {0, "up"}},
         50,
         {"escape: met", "Reached in 3 kicks (par 2)."}},
        {"goal 1: reached, then a fall into the central body",
         1,
         {{0, "up"}, {1000, "down"}, {1000, "down"}, {1000, "down"}, {1000, "down"}},
         1600,
         {"apoapsis now -: not yet", "Reached in 1 kick (par 1)."}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        startgoal(c.goal);
        long long step = 0;
        for (const apptest::PlannedKick &k : c.kicks) {
            for (; step < k.step; ++step) {
                afterpacing();
            }
            press(k.key.c_str());
        }
        for (; step < c.steps; ++step) {
            afterpacing();
        }
        std::vector<std::string> rows;
        for (const ReadoutLine &line : goallines(goalplay)) {
            if (line.key == Text::goaltarget || line.key == Text::goalholding ||
                line.key == Text::goalreachedmany || line.key == Text::goalcollided) {
                rows.push_back(line.label);
            }
        }
        EXPECT_EQ(rows, c.rows);
    }
}

// Next goal goes round the built-in goals, each from its start.
TEST_F(GoalPars, NextGoalGoesRoundFromTheStart) {
    for (std::size_t n = 0; n <= builtingoals.size(); ++n) {
        queuecontrol({ControlKind::nextgoal});
        dispatchkeys({});
        EXPECT_TRUE(goalson());
        EXPECT_EQ(goalplay.number(), builtingoals[(n + 1) % builtingoals.size()].id);
        EXPECT_EQ(goalplay.run.kicks, 0U);
    }
}

// The live region is told the goal when it is shown or changes, and the
// score once when it is reached; nothing of the goal while it is hidden.
TEST_F(GoalPars, TheGoalAndTheScoreAreSaidOnce) {
    auto state = [] {
        FrameStore store;
        return takeframe({640, 480, true, 0.0, 150.0, 1.0F}, store);
    };
    const FrameView hidden = state();
    startgoal(1);
    FrameView shown = state();
    EXPECT_EQ(announce(hidden, shown).text(),
              "Reset to the start orbit. Apoapsis stays 10.0; periapsis stays 10.0; period stays "
              "6.28. The goal now: Goal 1 of 7. Raise the far side (apoapsis) to about 25.");
    EXPECT_EQ(announce(shown, state()).text(), "");
    press("up");
    shown = state();
    play({}, 1.2);
    ASSERT_EQ(goalplay.run.status, GoalStatus::reached);
    const FrameView reached = state();
    EXPECT_EQ(announce(shown, reached).text(), "Reached in 1 kick (par 1).");
    EXPECT_EQ(announce(reached, state()).text(), "");
    // Hidden and shown again: the goal is said, the old score is not.
    setview(View::goals, false);
    const FrameView off = state();
    EXPECT_EQ(announce(reached, off).text(), "");
    setview(View::goals, true);
    EXPECT_EQ(announce(off, state()).text(),
              "The goal now: Goal 1 of 7. Raise the far side (apoapsis) to about 25.");
    queuecontrol({ControlKind::nextgoal});
    dispatchkeys({});
    EXPECT_EQ(announce(off, state()).text(),
              "Reset to the start orbit. Apoapsis fell from 25.7 to 10.0; periapsis stays 10.0; "
              "period from 15.0 to 6.28. The goal now: Goal 2 of 7. Lower the near side "
              "(periapsis) below 5 without hitting the central body.");
}

TEST(GoalScore, SaysOneKickAndManyKicksInEachLanguage) {
    const Goal &goal = builtingoals[0];
    GoalRun one, three;
    one.kicks = 1;
    three.kicks = 3;
    struct Case {
        Language language;
        const GoalRun &run;
        const char *said;
    };
    const Case cases[] = {
        {Language::en, one, "Reached in 1 kick (par 1)."},
        {Language::en, three, "Reached in 3 kicks (par 1)."},
        {Language::es, one, "Lograda con 1 impulso (par 1)."},
        {Language::de, three, "Erreicht mit 3 Schüben (Par 1)."},
        {Language::fr, one, "Atteint en 1 poussée (par 1)."},
    };
    for (const Case &c : cases) {
        setlanguage(c.language);
        EXPECT_EQ(goalscore(goal, c.run), c.said);
    }
    setlanguage(Language::en);
    Goal own = goalof({{Measure::apoapsis, 30.0, 1.0}});
    EXPECT_EQ(goalscore(own, three), "Reached in 3 kicks (par -).");
}

} // namespace
