#include "loop_fixture.h"

#include "app/lesson.h"
#include "app/loop.h"

using namespace app;
using apptest::FakeLoop;
using apptest::Teaching;
using sim::Vec3;

TEST_F(Teaching, AtRestEveryIterationStepsAtTheFullPace) {
    EXPECT_FALSE(timecontrol.paused());
    EXPECT_EQ(timecontrol.rate(), 150.0);
    const Vec3 pos = sim::m3.pos;
    EXPECT_TRUE(afterpacing());
    EXPECT_NE(sim::m3.pos, pos);
    EXPECT_EQ(timecontrol.steps(), 1);
}

TEST_F(Teaching, PausedNoStepYetAKickAppliesAtOnceAndActsAfterResume) {
    timecontrol.pause();
    const sim::Body m2 = sim::m2, m3 = sim::m3;
    for (int i = 0; i < 10; ++i) {
        EXPECT_FALSE(afterpacing());
    }
    EXPECT_EQ(sim::m3.pos, m3.pos);
    EXPECT_EQ(sim::m2.pos, m2.pos);
    EXPECT_EQ(timecontrol.steps(), 0);
    EXPECT_EQ(trail3.size(), 0U);

    // The key is handled in the pacing call as ever: the kick and its arrow
    // show at once.
    dispatchkeys({"up"});
    EXPECT_EQ(sim::m3.vel, (m3.vel + Vec3{0, 2, 0}));
    EXPECT_EQ(pointer.pos, m3.pos);
    EXPECT_FALSE(afterpacing());
    EXPECT_EQ(sim::m3.pos, m3.pos);

    timecontrol.resume();
    EXPECT_TRUE(afterpacing());
    const Vec3 resumed = sim::m3.pos;

    // The same kick made without pausing, then one step.
    SetUp();
    press("up");
    advance();
    EXPECT_EQ(resumed, sim::m3.pos);
}

TEST_F(Teaching, OneStepRunsExactlyOneIteration) {
    timecontrol.pause();
    timecontrol.step();
    EXPECT_TRUE(afterpacing());
    const Vec3 pos = sim::m3.pos;
    for (int i = 0; i < 5; ++i) {
        EXPECT_FALSE(afterpacing());
    }
    EXPECT_EQ(sim::m3.pos, pos);
    EXPECT_EQ(timecontrol.steps(), 1);
    EXPECT_DOUBLE_EQ(lesson.simtime, 0.02);

    // Two presses before the loop comes round: two steps. Resuming drops
    // any not yet taken.
    timecontrol.step();
    timecontrol.step();
    timecontrol.step();
    EXPECT_TRUE(afterpacing());
    EXPECT_TRUE(afterpacing());
    timecontrol.resume();
    timecontrol.pause();
    EXPECT_FALSE(afterpacing());
    EXPECT_EQ(timecontrol.steps(), 3);
}

TEST_F(Teaching, StepWhileRunningStopsTimeAfterThatStep) {
    timecontrol.step();
    EXPECT_TRUE(timecontrol.paused());
    EXPECT_TRUE(afterpacing());
    EXPECT_FALSE(afterpacing());
}

TEST_F(Teaching, ResetLeavesTheTimeControlsAlone) {
    timecontrol.pause();
    timecontrol.setslowmotion(Slowmotion::quarter);
    press("up");
    press("1");
    EXPECT_TRUE(timecontrol.paused());
    EXPECT_EQ(timecontrol.slowmotion(), Slowmotion::quarter);
    EXPECT_EQ(sim::m3.vel, (Vec3{0, 10 - 1 / 1000.1, 0}));
    EXPECT_FALSE(afterpacing());
}

TEST_F(Teaching, SlowMotionLowersThePaceAndNeverRaisesIt) {
    struct Case {
        Slowmotion slow;
        double rate;
    };
    const Case cases[] = {
        {Slowmotion::full, 150.0}, {Slowmotion::quarter, 37.5}, {Slowmotion::sixteenth, 9.375}};
    for (const Case &c : cases) {
        timecontrol.setslowmotion(c.slow);
        EXPECT_EQ(timecontrol.rate(), c.rate);
        EXPECT_LE(timecontrol.rate(), steprate);
    }
    // Only the three speeds: anything else leaves the setting as it was.
    timecontrol.setslowmotion(static_cast<Slowmotion>(2));
    EXPECT_EQ(timecontrol.rate(), 9.375);
    timecontrol.setslowmotion(static_cast<Slowmotion>(0));
    EXPECT_EQ(timecontrol.rate(), 9.375);
}

TEST_F(FakeLoop, StepsPerSecondFollowTheSlowMotionFactor) {
    struct Case {
        Slowmotion slow;
        double persecond;
    };
    for (const Case &c : {Case{Slowmotion::full, 150.0}, Case{Slowmotion::quarter, 37.5},
                          Case{Slowmotion::sixteenth, 9.375}, Case{Slowmotion::full, 150.0}}) {
        SCOPED_TRACE(static_cast<int>(c.slow));
        timecontrol.setslowmotion(c.slow);
        run(1.0); // settle after the change
        const auto [steps, iterations] = run(16.0);
        EXPECT_NEAR(static_cast<double>(steps) / 16.0, c.persecond, 0.1);
        EXPECT_EQ(steps, iterations);
    }
}

TEST_F(FakeLoop, PausedTheLoopKeepsItsPaceButTakesNoSteps) {
    timecontrol.setslowmotion(Slowmotion::quarter);
    timecontrol.pause();
    const auto [steps, iterations] = run(4.0);
    EXPECT_EQ(steps, 0);
    EXPECT_NEAR(static_cast<double>(iterations) / 4.0, 37.5, 0.5);
    timecontrol.resume();
    EXPECT_NEAR(static_cast<double>(run(4.0).first) / 4.0, 37.5, 0.5);
}
