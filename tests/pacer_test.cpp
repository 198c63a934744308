#include "app/pacer.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <utility>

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

TEST(PacerTest, TheStallLimitIsEightPeriods) {
    // Behind by less than the limit: made up. Behind by more: dropped.
    const double period = 1.0 / 150.0;
    for (const auto &[behind, kept] :
         {std::pair{7.9, true}, {8.1, false}, {20.0, false}, {0.0, true}}) {
        Pacer p;
        p.nextdeadline(0.0, 150.0);
        const double now = period + behind * period;
        const double deadline = p.nextdeadline(now, 150.0);
        EXPECT_NEAR(deadline, kept ? period : now, 1e-12) << behind << " periods behind";
    }
    EXPECT_EQ(Pacer::stallperiods, 8.0);
}

// A loop run on a fake clock: frames come at most 60 a second and only while
// the picture changes.
class FrameScheduleTest : public ::testing::Test {
  protected:
    app::FrameSchedule frames{60.0};
    double now = 0.0;
    static constexpr double step = 1.0 / 150.0;

    // Iterations over `seconds`, the picture's fingerprint given by
    // `picture(i)`; returns the number of frames drawn.
    template <typename F> int run(double seconds, F picture) {
        int drawn = 0;
        for (int i = 0; i < static_cast<int>(seconds * 150.0 + 0.5); ++i) {
            drawn += frames.drawnow(now, picture(i)) ? 1 : 0;
            now += step;
        }
        return drawn;
    }
};

TEST_F(FrameScheduleTest, AChangingPictureIsDrawnSixtyTimesASecond) {
    EXPECT_NEAR(run(10.0, [](int i) { return static_cast<std::uint64_t>(i); }), 600, 1);
}

TEST_F(FrameScheduleTest, AStillPictureIsDrawnOnceAndSettledThenLeftUp) {
    // The first picture, and one more frame for the overlay to settle.
    EXPECT_EQ(run(5.0, [](int) { return std::uint64_t{7}; }), 2);
    // A change is drawn at once, however long the picture stood still.
    EXPECT_TRUE(frames.drawnow(now, 8));
    EXPECT_FALSE(frames.drawnow(now + step, 9)) << "no faster than 60 a second";
    EXPECT_TRUE(frames.drawnow(now + 3 * step, 9));
    EXPECT_TRUE(frames.drawnow(now + 6 * step, 9)) << "settling";
    EXPECT_FALSE(frames.drawnow(now + 9 * step, 9));
    EXPECT_FALSE(frames.drawnow(now + 100.0, 9));
    EXPECT_TRUE(frames.drawnow(now + 100.0, 10));
}

TEST_F(FrameScheduleTest, ChangesFourTimesASecondCostTwoFramesEach) {
    // A frozen pair: only the readout's clock moves, four times a second.
    EXPECT_EQ(run(10.0, [](int i) { return static_cast<std::uint64_t>(i / 38); }), 80);
}

TEST_F(FrameScheduleTest, AfterAStallFramesDoNotComeInABurst) {
    run(1.0, [](int i) { return static_cast<std::uint64_t>(i); });
    now += 2.0; // the window was dragged
    EXPECT_NEAR(run(1.0, [](int i) { return static_cast<std::uint64_t>(1000 + i); }), 60, 1);
}

TEST(FingerprintTest, EveryByteCounts) {
    struct State {
        double pos[3];
        unsigned long long trail;
    };
    const State base{{1.0, 2.0, 3.0}, 5};
    app::Fingerprint a;
    a.add(base);
    for (std::size_t byte = 0; byte < sizeof(State); ++byte) {
        State changed = base;
        reinterpret_cast<unsigned char *>(&changed)[byte] ^= 1U;
        app::Fingerprint b;
        b.add(changed);
        EXPECT_NE(a.value(), b.value()) << "byte " << byte;
    }
    app::Fingerprint again;
    again.add(base);
    EXPECT_EQ(a.value(), again.value());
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
