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
