#include "loop_fixture.h"

#include "app/commands.h"
#include "app/timecontrol.h"

#include <cmath>

using namespace app;
using apptest::FakeLoop;

// The desktop loop sleeps to each deadline, in pieces of at most a frame
// while it waits (slow motion), and never spins: a sleep per pacing call at
// the full pace, at most seven at a sixteenth of it, each to a time no
// earlier than the one before.
TEST_F(FakeLoop, SleepsToEachDeadlineInFrameSizedPieces) {
    struct Case {
        Slowmotion slow;
        long long sleepsperiteration;
    };
    for (const Case &c : {Case{Slowmotion::full, 1}, Case{Slowmotion::sixteenth, 7}}) {
        SCOPED_TRACE(static_cast<int>(c.slow));
        timecontrol.setslowmotion(c.slow);
        run(1.0); // settle after the change
        const long long sleeps0 = sleeps, iterations0 = loop.stats().iterations;
        run(10.0);
        const long long iterations = loop.stats().iterations - iterations0;
        EXPECT_NEAR(static_cast<double>(iterations) / 10.0, timecontrol.rate(), 0.2);
        EXPECT_LE(sleeps - sleeps0, c.sleepsperiteration * iterations);
        EXPECT_GE(sleeps - sleeps0, iterations);
        EXPECT_FALSE(behindsleep);
    }
}

// Frames come at most 60 a second while the picture changes, also while the
// bodies wait in slow motion; a still picture is drawn, settled and left up.
TEST_F(FakeLoop, DrawsAChangingPictureSixtyTimesASecondAndAStillOneTwice) {
    picture = [](double t) {
        Picture p;
        p.inputevents = static_cast<unsigned long long>(std::floor(t * 1000.0));
        return std::optional<Picture>{p};
    };
    for (const Slowmotion slow : {Slowmotion::full, Slowmotion::sixteenth}) {
        SCOPED_TRACE(static_cast<int>(slow));
        timecontrol.setslowmotion(slow);
        run(1.0);
        const long long drawn0 = drawn;
        run(10.0);
        EXPECT_NEAR(static_cast<double>(drawn - drawn0) / 10.0, framerate, 1.0);
        EXPECT_EQ(loop.stats().frames, drawn);
    }

    picture = [](double) { return std::optional<Picture>{Picture{}}; };
    const long long drawn0 = drawn;
    run(5.0);
    EXPECT_EQ(drawn - drawn0, 2);

    picture = [](double) { return std::optional<Picture>{}; }; // minimised
    const long long drawn1 = drawn;
    EXPECT_GT(run(5.0).first, 0) << "the bodies move on";
    EXPECT_EQ(drawn, drawn1);
}

// A command queued by a button is handled at the next pacing call, before
// that iteration's step, also while time is stopped.
TEST_F(FakeLoop, QueuedCommandsAreHandledInThePacingCall) {
    timecontrol.pause();
    const sim::Vec3 vel = sim::m3.vel;
    queuecommand("up");
    run(0.1);
    EXPECT_EQ(pendingcommands(), 0U);
    EXPECT_EQ(sim::m3.vel, (vel + sim::Vec3{0, 2, 0}));
    EXPECT_EQ(timecontrol.steps(), 0);
}

// Driven by animation frames, as in the browser: each frame runs every
// iteration whose deadline has come. Irregular frames up to 120 ms apart
// still give the full rate; a gap beyond the stall time is dropped at once.
TEST_F(FakeLoop, AnimationFramesHoldTheRateAndDropOnlyLongGaps) {
    loop.setstall(0.25);
    long long iterations = 0;
    auto frame = [&] {
        const long long before = iterations;
        loop.frame([] { return timecontrol.rate(); }, [&] { ++iterations; });
        return iterations - before;
    };
    const double gaps[] = {0.016, 0.033, 0.021, 0.050, 0.017, 0.120, 0.029, 0.045};
    now = 10.0;
    frame();
    for (int i = 0; now < 20.0; ++i) {
        now += gaps[i % 8];
        frame();
        // Never one ahead of its deadline: the first ran at 10 s, the
        // next ones a period apart.
        EXPECT_LE(static_cast<double>(iterations), (now - 10.0) * 150.0 + 1.0 + 1e-6);
    }
    EXPECT_NEAR(static_cast<double>(iterations) / (now - 10.0), 150.0, 1.5);
    EXPECT_EQ(loop.stats().iterations, iterations);

    now += 3.0; // a hidden tab
    EXPECT_LE(frame(), 2);
    now += 0.2; // shorter than the stall time: made up in full
    EXPECT_NEAR(static_cast<double>(frame()), 30, 1);
}
