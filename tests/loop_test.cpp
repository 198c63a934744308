#include "loop_fixture.h"

#include "app/play/commands.h"
#include "app/time/timecontrol.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

using namespace app;
using apptest::FakeLoop;

// The desktop loop sleeps to each deadline, in pieces of at most a frame
// while it waits (slow motion), and never spins: a sleep per pacing call at
// the full pace, at most seven at a sixteenth of it, each to a time no
// earlier than the one before.
TEST_F(FakeLoop, SleepsToEachDeadlineInFrameSizedPieces) {
    struct Case {
        Speed slow;
        long long sleepsperiteration;
    };
    for (const Case &c : {Case{Speed::full, 1}, Case{Speed::sixteenth, 7}}) {
        SCOPED_TRACE(static_cast<int>(c.slow));
        timecontrol.setspeed(c.slow);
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
    for (const Speed slow : {Speed::full, Speed::sixteenth}) {
        SCOPED_TRACE(static_cast<int>(slow));
        timecontrol.setspeed(slow);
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
    queuecontrol({ControlKind::key, "up"});
    run(0.1);
    EXPECT_EQ(sim::m3.vel, (vel + sim::Vec3{0, 2, 0}));
    EXPECT_EQ(timecontrol.steps(), 0);
}

// Driven by animation frames, as in the browser: each frame is one turn of
// the loop and runs every iteration whose deadline has come. Irregular frames up to 120 ms apart
// still give the full rate; a gap beyond the stall time is dropped at once.
TEST_F(FakeLoop, AnimationFramesHoldTheRateAndDropOnlyLongGaps) {
    loop.setstall(0.25);
    long long iterations = 0;
    auto frame = [&] {
        const long long before = iterations;
        loop.turn([] { return timecontrol.rate(); },
                  [&] {
                      ++iterations;
                      return true;
                  });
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

// The fast speeds run more of the same iterations, each a pacing call and
// one step: at four and sixteen times the full pace, with a changing
// picture drawn 60 times a second at 4 ms a frame (nearly ten periods at
// sixteen times), 10,000 iterations take 10,000 periods to within one;
// the frames' time is made up, never dropped, and nothing drifts.
TEST_F(FakeLoop, FastSpeedsHoldTheirPaceWithoutDrift) {
    picture = [](double t) {
        Picture p;
        p.inputevents = static_cast<unsigned long long>(std::floor(t * 1000.0));
        return std::optional<Picture>{p};
    };
    drawcost = 0.004;
    struct Case {
        Speed speed;
        double rate;
    };
    for (const Case &c : {Case{Speed::times4, 600.0}, Case{Speed::times16, 2400.0}}) {
        SCOPED_TRACE(c.rate);
        timecontrol.setspeed(c.speed);
        ASSERT_EQ(timecontrol.rate(), c.rate);
        work = 0.2 / c.rate;
        run(1.0); // settle after the change
        const long long drawn0 = drawn;
        const auto [steps, iterations] = run(10000.0 / c.rate);
        EXPECT_NEAR(static_cast<double>(iterations), 10000.0, 1.0);
        EXPECT_EQ(steps, iterations) << "one step per iteration";
        EXPECT_NEAR(static_cast<double>(drawn - drawn0) * c.rate / 10000.0, framerate, 1.0);
        EXPECT_NEAR(loop.stepspersecond(), c.rate, c.rate * 0.002);
    }
}

// The steps/s readout: 0 from the first frame after time stops, however
// fast it ran, and a pace near the speed's within half a second after it
// runs again (not 0 for up to a second, nor a mix with the pause); over
// each full second, the pace to within a step.
TEST_F(FakeLoop, TheStepsPerSecondShowNoPaceFromTheMomentTimeStops) {
    for (const Speed speed : {Speed::sixteenth, Speed::full, Speed::times16}) {
        timecontrol.setspeed(speed);
        const double rate = timecontrol.rate();
        SCOPED_TRACE(rate);
        work = 0.2 / rate;
        run(2.5);
        ASSERT_NEAR(loop.stepspersecond(), rate, rate * 0.01 + 1.0);
        timecontrol.pause();
        run(1.0 / framerate);
        EXPECT_EQ(loop.stepspersecond(), 0.0) << "just after the pause";
        run(2.5);
        EXPECT_EQ(loop.stepspersecond(), 0.0) << "while time stands still";
        timecontrol.resume();
        run(0.5);
        EXPECT_NEAR(loop.stepspersecond(), rate, rate * 0.25) << "just after time runs again";
        run(2.5);
        EXPECT_NEAR(loop.stepspersecond(), rate, rate * 0.01 + 1.0);
    }
}

namespace {

// One loop on a fake clock of its own, with the program's step and a
// picture that changes all the time; a step's work takes a fifth of a
// period. Once, when the clock passes `gapat`, it jumps on by `gap` (a
// sleeping machine, a hidden tab).
struct Driven {
    double now = 50.0;
    double closeat = std::numeric_limits<double>::infinity();
    double work = 0.0;
    double gapat = 0.0, gap = 0.0;
    long long steps = 0, drawn = 0;
    Settling<Picture> pictures;
    Loop loop{LoopIo{
        [this] { return now; },
        [this](double t) { advance(t); },
        [] { dispatchkeys({}); },
        [this] { return now >= closeat; },
        [this](double t) {
            Picture p;
            p.inputevents = static_cast<unsigned long long>(std::floor(t * 1000.0));
            return pictures.due(p);
        },
        [this] { ++drawn; },
    }};

    void advance(double t) {
        now = std::max(now, t);
        if (gap > 0.0 && now >= gapat) {
            now += gap;
            gap = 0.0;
        }
    }
    bool step() {
        steps += afterpacing() ? 1 : 0;
        now += work;
        return true;
    }
    static double rate() { return timecontrol.rate(); }

    // As the desktop: sleeping between turns until the window closes.
    void desktop(double seconds) {
        closeat = now + seconds;
        loop.run(rate, [this] { return step(); });
    }
    // As the page: a turn at each animation frame, 60 a second.
    void page(double seconds) {
        const double end = now + seconds;
        for (double frame = now; frame < end; frame = now) {
            loop.turn(rate, [this] { return step(); });
            advance(frame + 1.0 / 60.0);
        }
    }
};

} // namespace

// The desktop's driver and the page's run the same turn of the loop and
// differ only in how they wait: over the same five seconds they take the
// same steps, draw the same frames and show the same steps/s, at every
// speed. Over five more, one of them lost to a gap in the clock, both drop
// the gap; the page's gap starts at its last animation frame, so it drops
// up to a frame more.
TEST_F(FakeLoop, TheDesktopAndThePageTakeTheSameStepsAndFrames) {
    for (const Speed speed : {Speed::sixteenth, Speed::full, Speed::times16}) {
        timecontrol.setspeed(speed);
        const double rate = timecontrol.rate(), period = 1.0 / rate;
        SCOPED_TRACE(rate);
        Driven desktop, page;
        for (Driven *d : {&desktop, &page}) {
            d->work = 0.2 * std::min(period, 1.0 / 150.0);
        }
        auto same = [&](double steps, double frames) {
            EXPECT_NEAR(static_cast<double>(desktop.steps), static_cast<double>(page.steps), steps);
            EXPECT_NEAR(static_cast<double>(desktop.drawn), static_cast<double>(page.drawn),
                        frames);
            EXPECT_NEAR(desktop.loop.stepspersecond(), page.loop.stepspersecond(),
                        rate * 0.01 + 1.0);
        };
        desktop.desktop(5.0);
        page.page(5.0);
        same(1.0, 1.0);
        EXPECT_NEAR(static_cast<double>(desktop.steps), 5.0 * rate, 1.0);
        EXPECT_NEAR(static_cast<double>(desktop.drawn), 5.0 * framerate, 2.0);
        EXPECT_EQ(desktop.loop.stats().dropped, 0.0);
        EXPECT_EQ(page.loop.stats().dropped, 0.0);

        for (Driven *d : {&desktop, &page}) {
            d->gapat = d->now + 2.0;
            d->gap = 1.0;
        }
        desktop.desktop(5.0);
        page.page(5.0);
        ASSERT_EQ(desktop.gap + page.gap, 0.0) << "both met the gap";
        same(rate / framerate + 2.0, 2.0);
        EXPECT_NEAR(desktop.loop.stats().dropped, 1.0, 2.0 * period);
        EXPECT_NEAR(page.loop.stats().dropped, desktop.loop.stats().dropped,
                    1.0 / framerate + 2.0 * period);
    }
}
