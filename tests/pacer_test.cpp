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
}

TEST(PacerTest, UpToEightPeriodsLateIsMadeUpBeyondThatDropped) {
    struct Case {
        double late; // periods past the coming deadline
        bool madeup;
    };
    const double period = 1.0 / 150.0;
    for (const Case c : {Case{0.5, true}, Case{7.5, true}, Case{8.5, false}, Case{20.0, false}}) {
        SCOPED_TRACE(c.late);
        Pacer p;
        p.nextdeadline(10.0, 150.0);
        const double now = 10.0 + period + c.late * period;
        const double deadline = p.nextdeadline(now, 150.0);
        if (c.madeup) {
            EXPECT_NEAR(deadline, 10.0 + period, 1e-12);
        } else {
            EXPECT_EQ(deadline, now);
        }
    }
}

TEST(PacerTest, SleepLeavesTheLastMomentForSpinning) {
    EXPECT_NEAR(app::sleepfor(1.0, 1.006, 0.0015), 0.0045, 1e-12);
    EXPECT_EQ(app::sleepfor(1.0, 1.001, 0.0015), 0.0);
    EXPECT_EQ(app::sleepfor(2.0, 1.0, 0.0015), 0.0);
}
