#include "teaching_fixture.h"

#include "app/frame/frameview.h"
#include "app/frame/picture.h"
#include "app/scene/scene.h"
#include "app/time/loop.h"
#include "sim/integrator.h"

using namespace app;
using apptest::Teaching;

// The kick previews are worked out where they show: their numbers with the
// switch on and the pair moving, their paths only with the overlay too.
TEST_F(Teaching, PreviewsOnlyWhereTheyShow) {
    struct Case {
        bool overlay, switchon;
        int kicksdown; // five retrograde kicks freeze the pair
        bool paths, numbers;
    };
    const Case cases[] = {
        {true, true, 0, true, true},
        {false, true, 0, false, true},
        {true, false, 0, false, false},
        {true, true, 5, false, false},
    };
    for (const Case &c : cases) {
        SetUp();
        setview(View::previews, c.switchon);
        for (int i = 0; i < c.kicksdown; ++i) {
            press("down");
        }
        for (int i = 0; c.kicksdown > 0 && !sim::isfrozen() && i < 1000; ++i) {
            sim::rkstep();
        }
        FrameStore store;
        const FrameView v = takeframe({640, 480, c.overlay, 0.0, 0.0, 1.0F}, store);
        EXPECT_EQ(v.previewpaths != nullptr, c.paths);
        EXPECT_EQ(v.numbers->previews.has_value(), c.numbers);
        EXPECT_EQ(v.frozen, c.kicksdown > 0);
        if (c.paths) {
            for (const KickPreviewPath &p : *v.previewpaths) {
                EXPECT_GT(p.points.size(), 2U);
            }
        }
    }
}

// The frame reads the program's objects as they stand, and its picture is
// made from it.
TEST_F(Teaching, FrameShowsTheProgramsObjects) {
    press("up");
    queuecontrol({ControlKind::togglepause});
    dispatchkeys({});
    const FrameView v = frame();
    EXPECT_EQ(v.camera, &scene.camera);
    EXPECT_EQ(v.spheres[2], &sim::m3);
    EXPECT_EQ(v.pointer->axis, pointer.axis);
    EXPECT_TRUE(v.paused);
    const sim::OrbitElements el = sim::orbitelements(sim::m2, sim::m3);
    EXPECT_EQ(v.orbit.apoapsis, el.apoapsis);
    ASSERT_TRUE(v.periapsis && v.apoapsis) << "an ellipse's apsides are marked";
    EXPECT_EQ(*v.apoapsis, *sim::apoapsispoint(el, sim::m2.pos));
    EXPECT_NEAR(v.distance, 10.0, 1e-9);
    const Picture p = makepicture(v);
    EXPECT_EQ(p.bodies[2].pos, sim::m3.pos);
    EXPECT_EQ(p.pointer, pointer);
    EXPECT_EQ(p.triangle, lesson.triangle);
}

// The vectors are worked out only while their view is on and the pair
// moves: the velocity, the pull, then the last kick's triangle.
TEST_F(Teaching, VectorsOnlyWhileShown) {
    EXPECT_TRUE(frame().vectors.empty());
    setview(View::vectors, true);
    EXPECT_EQ(frame().vectors.size(), 2U);
    press("left");
    const FrameView v = frame();
    ASSERT_EQ(v.vectors.size(), 5U);
    EXPECT_EQ(v.vectors[0].axis, sim::m3.vel * velocityscale);
    EXPECT_EQ(v.vectors[4].axis, lesson.triangle->after * velocityscale);
}

// The panels' numbers stand still between their takes, four a second, but
// follow a key, a switch of view or of language at once.
TEST_F(Teaching, PanelNumbersAreTakenFourTimesASecondAndAtOnceAfterAKey) {
    FrameStore store;
    auto take = [&store](double now) {
        return takeframe({640, 480, true, now, 150.0, 1.0F}, store).numbers->taken;
    };
    const unsigned long long first = take(0.0);
    for (int i = 0; i < 10; ++i) {
        afterpacing();
    }
    EXPECT_EQ(take(0.1), first) << "too soon";
    EXPECT_EQ(take(0.26), first + 1);
    press("up");
    EXPECT_EQ(take(0.27), first + 2) << "a kick shows at once";
    setview(View::energy, true);
    EXPECT_EQ(take(0.28), first + 3) << "a view switched on shows at once";
    EXPECT_EQ(take(0.29), first + 3);
    const FrameView v = takeframe({640, 480, true, 0.3, 150.0, 1.0F}, store);
    EXPECT_EQ(v.numbers->energy.total, energybars(v.orbit).total);
    EXPECT_EQ(readoutvalue(v.numbers->readout, Text::apoapsis),
              readoutvalue(makereadout(v.orbit, lesson, 150.0, false), Text::apoapsis));

    // Pause and Resume show in the steps/s at once, whatever pace the loop
    // last measured.
    const auto stepspersecond = [&store](double now) {
        return readoutvalue(takeframe({640, 480, true, now, 150.0, 1.0F}, store).numbers->readout,
                            Text::stepspersecond);
    };
    const auto pace = [&v](double persecond) {
        return readoutvalue(makereadout(v.orbit, lesson, persecond, false), Text::stepspersecond);
    };
    EXPECT_EQ(stepspersecond(0.31), pace(150.0));
    timecontrol.pause();
    EXPECT_EQ(stepspersecond(0.32), pace(0.0)) << "time stopped";
    timecontrol.resume();
    EXPECT_EQ(stepspersecond(0.33), pace(150.0)) << "time runs again";
}

// The preview paths are worked out again only when the bodies have moved.
TEST_F(Teaching, PreviewPathsFollowTheBodiesOnly) {
    setview(View::previews, true);
    FrameStore store;
    takeframe({640, 480, true, 0.0, 0.0, 1.0F}, store);
    store.previewpaths[0].points.clear(); // as if worked out and then lost
    takeframe({640, 480, true, 0.1, 0.0, 1.0F}, store);
    EXPECT_TRUE(store.previewpaths[0].points.empty()) << "the bodies stood still";
    afterpacing();
    takeframe({640, 480, true, 0.2, 0.0, 1.0F}, store);
    EXPECT_GT(store.previewpaths[0].points.size(), 2U);
}
