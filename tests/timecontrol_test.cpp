#include "loop_fixture.h"

#include "app/play/step.h"
#include "app/teaching/lesson.h"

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
    timecontrol.setspeed(Speed::quarter);
    press("up");
    press("1");
    EXPECT_TRUE(timecontrol.paused());
    EXPECT_EQ(timecontrol.speed(), Speed::quarter);
    EXPECT_EQ(sim::m3.vel, (Vec3{0, 10 - 1 / 1000.1, 0}));
    EXPECT_FALSE(afterpacing());
}

TEST_F(Teaching, EachSpeedSetsThePaceFromTheTable) {
    struct Case {
        Speed speed;
        double rate;
    };
    const Case cases[] = {{Speed::full, 150.0},
                          {Speed::quarter, 37.5},
                          {Speed::sixteenth, 9.375},
                          {Speed::times4, 600.0},
                          {Speed::times16, 2400.0}};
    for (const Case &c : cases) {
        timecontrol.setspeed(c.speed);
        EXPECT_EQ(timecontrol.speed(), c.speed);
        EXPECT_EQ(timecontrol.rate(), c.rate);
    }
    // Only the table's speeds: anything else leaves the setting as it was.
    timecontrol.setspeed(static_cast<Speed>(5));
    timecontrol.setspeed(static_cast<Speed>(-1));
    EXPECT_EQ(timecontrol.rate(), 2400.0);
}

TEST_F(FakeLoop, StepsPerSecondFollowTheSlowMotionFactor) {
    struct Case {
        Speed slow;
        double persecond;
    };
    for (const Case &c : {Case{Speed::full, 150.0}, Case{Speed::quarter, 37.5},
                          Case{Speed::sixteenth, 9.375}, Case{Speed::full, 150.0}}) {
        SCOPED_TRACE(static_cast<int>(c.slow));
        timecontrol.setspeed(c.slow);
        run(1.0); // settle after the change
        const auto [steps, iterations] = run(16.0);
        EXPECT_NEAR(static_cast<double>(steps) / 16.0, c.persecond, 0.1);
        EXPECT_EQ(steps, iterations);
    }
}

TEST_F(FakeLoop, PausedTheLoopKeepsItsPaceButTakesNoSteps) {
    timecontrol.setspeed(Speed::quarter);
    timecontrol.pause();
    const auto [steps, iterations] = run(4.0);
    EXPECT_EQ(steps, 0);
    EXPECT_NEAR(static_cast<double>(iterations) / 4.0, 37.5, 0.5);
    timecontrol.resume();
    EXPECT_NEAR(static_cast<double>(run(4.0).first) / 4.0, 37.5, 0.5);
}
