#include "app/frame/picture.h"
#include "app/time/pacer.h"

#include <gtest/gtest.h>

using app::Pacer;
using app::Picture;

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

// Behind by less than the stall limit (eight periods, or the seconds set
// with setstall): made up. Behind by more: the lost time is dropped, and
// the deadlines go on a period apart from now.
TEST(PacerTest, LatenessUpToTheStallLimitIsMadeUpBeyondItDropped) {
    struct Case {
        double stall;  // seconds given to setstall, or 0 for none
        double behind; // seconds past the coming deadline
        bool madeup;
    };
    const double period = 1.0 / 150.0;
    const Case cases[] = {
        {0.0, 0.0, true},
        {0.0, 0.5 * period, true},
        {0.0, 7.5 * period, true},
        {0.0, 7.9 * period, true},
        {0.0, 8.1 * period, false},
        {0.0, 8.5 * period, false},
        {0.0, 20.0 * period, false},
        {0.0, 2.0, false}, // the window was dragged
        {0.25, 0.2, true},
        {0.25, 0.3, false},
        {0.25, 3.0, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "stall " << c.stall << " s, " << c.behind / period << " periods behind");
        Pacer p;
        if (c.stall > 0.0) {
            p.setstall(c.stall);
        }
        p.nextdeadline(10.0, 150.0);
        const double now = 10.0 + period + c.behind;
        const double deadline = p.nextdeadline(now, 150.0);
        if (c.madeup) {
            EXPECT_NEAR(deadline, 10.0 + period, 1e-12);
        } else {
            EXPECT_EQ(deadline, now);
            EXPECT_NEAR(p.nextdeadline(now, 150.0), now + period, 1e-12);
        }
    }
}

// A loop run on a fake clock: frames come at most 60 a second and only while
// the picture changes.
class FrameScheduleTest : public ::testing::Test {
  protected:
    app::FrameSchedule frames{60.0};
    app::Settling<Picture> pictures;
    double now = 0.0;
    static constexpr double step = 1.0 / 150.0;

    // A picture that differs from picture(m) for every m != n.
    static Picture picture(unsigned long long n) {
        Picture p;
        p.scene.trailrevision = n;
        return p;
    }

    // As the loop asks: whether a frame showing `p` is drawn at time `t`,
    // the picture weighed only when a frame is due.
    bool drawnow(double t, const Picture &p) {
        if (!frames.due(t) || !pictures.due(p)) {
            return false;
        }
        frames.drawn(t);
        return true;
    }

    // Iterations over `seconds`, showing picture(number(i)) at the i-th;
    // returns the number of frames drawn.
    template <typename F> int run(double seconds, F number) {
        int drawn = 0;
        for (int i = 0; i < static_cast<int>(seconds * 150.0 + 0.5); ++i) {
            drawn += drawnow(now, picture(number(i))) ? 1 : 0;
            now += step;
        }
        return drawn;
    }
};

TEST_F(FrameScheduleTest, AChangingPictureIsDrawnSixtyTimesASecond) {
    EXPECT_NEAR(run(10.0, [](int i) { return i; }), 600, 1);
}

TEST_F(FrameScheduleTest, AStillPictureIsDrawnOnceAndSettledThenLeftUp) {
    // The first picture, and one more frame for the overlay to settle.
    EXPECT_EQ(run(5.0, [](int) { return 7; }), 2);
    // A change is drawn at once, however long the picture stood still.
    EXPECT_TRUE(drawnow(now, picture(8)));
    EXPECT_FALSE(drawnow(now + step, picture(9))) << "no faster than 60 a second";
    EXPECT_TRUE(drawnow(now + 3 * step, picture(9)));
    EXPECT_TRUE(drawnow(now + 6 * step, picture(9))) << "settling";
    EXPECT_FALSE(drawnow(now + 9 * step, picture(9)));
    EXPECT_FALSE(drawnow(now + 100.0, picture(9)));
    EXPECT_TRUE(drawnow(now + 100.0, picture(10)));
}

TEST_F(FrameScheduleTest, ChangesFourTimesASecondCostTwoFramesEach) {
    // A frozen pair: only the readout's clock moves, four times a second.
    EXPECT_EQ(run(10.0, [](int i) { return i / 38; }), 80);
}

TEST_F(FrameScheduleTest, AfterAStallFramesDoNotComeInABurst) {
    run(1.0, [](int i) { return i; });
    now += 2.0; // the window was dragged
    EXPECT_NEAR(run(1.0, [](int i) { return 1000 + i; }), 60, 1);
}

TEST(SettlingTest, AChangeAndTheSettlingFramesAreDueThenNothingUntilTheNextChange) {
    app::Settling<int> s;
    EXPECT_TRUE(s.due(1)) << "the first is always due";
    for (int i = 0; i < app::settlingframes; ++i) {
        EXPECT_TRUE(s.due(1)) << "settling";
    }
    EXPECT_FALSE(s.due(1));
    EXPECT_FALSE(s.due(1));
    EXPECT_TRUE(s.due(2));
    EXPECT_TRUE(s.due(1)) << "back to an earlier key is a change too";
}

// The pacer's record of the time it dropped: none on a machine that keeps
// up, however its work varies; on one too slow for the rate (each call
// taking longer than a period), iterations over the time elapsed less the
// time dropped is still the rate asked.
TEST(PacerTest, TheTimeDroppedLeavesEveryIterationItsPeriod) {
    struct Case {
        double rate;
        double work; // seconds each call takes, in periods
        bool keepsup;
    };
    for (const Case &c : {Case{150.0, 0.3, true}, Case{2400.0, 0.9, true}, Case{2400.0, 3.3, false},
                          Case{600.0, 1.7, false}, Case{150.0, 40.0, false}}) {
        SCOPED_TRACE(testing::Message() << c.rate << " a second, work " << c.work);
        Pacer p;
        const double period = 1.0 / c.rate;
        const double start = 10.0;
        double now = start;
        const int calls = 20000;
        for (int i = 0; i < calls; ++i) {
            now = std::max(now, p.nextdeadline(now, c.rate)) + c.work * period;
        }
        const double elapsed = now - start;
        if (c.keepsup) {
            EXPECT_EQ(p.dropped(), 0.0);
        } else {
            EXPECT_GT(p.dropped(), 0.0);
        }
        // Within the last call's work and one stall's lateness.
        EXPECT_NEAR(calls / (elapsed - p.dropped()), c.rate, c.rate * 0.01);
    }
}
