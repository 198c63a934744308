#include "app/pacer.h"

#include <gtest/gtest.h>

using app::Pacer;

TEST(PacerTest, DeadlinesAreAbsoluteSoSmallDelaysDoNotAddUp) {
    Pacer p;
    const double period = 1.0 / 150.0;
    double now = 100.0;
    EXPECT_EQ(p.nextdeadline(now, 150.0), 100.0); // the first call does not wait
    for (int i = 1; i <= 1500; ++i) {
        // Work takes part of a period; now and then a frame takes three.
        now += 0.3 * period + (i % 3 == 0 ? 0.5 * period : 0.0) + (i % 50 == 0 ? 3 * period : 0.0);
        const double deadline = p.nextdeadline(now, 150.0);
        EXPECT_NEAR(deadline, 100.0 + i * period, 1e-9);
        now = std::max(now, deadline);
    }
}

TEST(PacerTest, AStallDropsTheLostTimeInsteadOfRacing) {
    Pacer p;
    const double period = 1.0 / 150.0;
    p.nextdeadline(0.0, 150.0);
    p.nextdeadline(period, 150.0);
    const double afterstall = 2.0; // the window was dragged for two seconds
    EXPECT_EQ(p.nextdeadline(afterstall, 150.0), afterstall);
    EXPECT_NEAR(p.nextdeadline(afterstall, 150.0), afterstall + period, 1e-12);
    // Just short of the stall limit the time is still made up.
    const double late = afterstall + period + (Pacer::stallperiods - 0.5) * period;
    EXPECT_NEAR(p.nextdeadline(late, 150.0), afterstall + 2 * period, 1e-12);
}

TEST(PacerTest, SleepLeavesTheLastMomentForSpinning) {
    EXPECT_NEAR(app::sleepfor(1.0, 1.006, 0.0015), 0.0045, 1e-12);
    EXPECT_EQ(app::sleepfor(1.0, 1.001, 0.0015), 0.0);
    EXPECT_EQ(app::sleepfor(2.0, 1.0, 0.0015), 0.0);
}

// Driven by animation frames, as in the browser: each frame runs every
// iteration whose deadline has come. Irregular frames up to 120 ms apart
// still give the full rate; a gap beyond the stall time is dropped at once.
TEST(PacerTest, AnimationFramesHoldTheRateAndDropOnlyLongGaps) {
    Pacer p;
    p.setstall(0.25);
    const double gaps[] = {0.016, 0.033, 0.021, 0.050, 0.017, 0.120, 0.029, 0.045};
    double now = 10.0;
    double deadline = p.nextdeadline(now, 150.0);
    long long iterations = 0;
    auto frame = [&] {
        int run = 0;
        while (deadline <= now) {
            ++run;
            deadline = p.nextdeadline(now, 150.0);
        }
        iterations += run;
        return run;
    };
    for (int i = 0; now < 20.0; ++i) {
        now += gaps[i % 8];
        frame();
        EXPECT_GT(deadline, now); // never one ahead of its deadline
    }
    EXPECT_NEAR(static_cast<double>(iterations) / (now - 10.0), 150.0, 1.5);

    now += 3.0; // a hidden tab
    EXPECT_LE(frame(), 2);
    now += 0.2; // shorter than the stall time: made up in full
    EXPECT_NEAR(frame(), 30, 1);
}
