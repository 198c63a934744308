#include "teaching_fixture.h"

#include "app/frameview.h"
#include "app/scene.h"
#include "sim/integrator.h"

using namespace app;
using apptest::Teaching;

// The kick previews are worked out, and handed on, only where they show:
// with the overlay, the switch on and the pair not frozen.
TEST_F(Teaching, PreviewsOnlyWhereTheyShow) {
    std::array<KickPreviewPath, 4> previews{};
    struct Case {
        bool overlay, switchon;
        int kicksdown; // five retrograde kicks freeze the pair
        bool shown;
    };
    const Case cases[] = {
        {true, true, 0, true},
        {false, true, 0, false},
        {true, false, 0, false},
        {true, true, 5, false},
    };
    for (const Case &c : cases) {
        SetUp();
        previewkicks = c.switchon;
        for (int i = 0; i < c.kicksdown; ++i) {
            press("down");
        }
        for (int i = 0; c.kicksdown > 0 && !sim::isfrozen() && i < 1000; ++i) {
            sim::rkstep();
        }
        const FrameView v = takeframe(640, 480, c.overlay, previews);
        EXPECT_EQ(v.previews != nullptr, c.shown);
        EXPECT_EQ(v.frozen, c.kicksdown > 0);
        if (c.shown) {
            for (const KickPreviewPath &p : *v.previews) {
                EXPECT_GT(p.points.size(), 2U);
            }
        }
    }
}

// The frame reads the program's objects as they stand.
TEST_F(Teaching, FrameShowsTheProgramsObjects) {
    std::array<KickPreviewPath, 4> previews{};
    press("up");
    queuecontrol({ControlKind::togglepause});
    dispatchkeys({});
    const FrameView v = takeframe(640, 480, true, previews);
    EXPECT_EQ(v.camera, &scene.camera);
    EXPECT_EQ(v.spheres[2], &sim::m3);
    EXPECT_EQ(v.pointer->axis, pointer.axis);
    EXPECT_TRUE(v.paused);
    EXPECT_EQ(v.orbit.apoapsis, sim::orbitelements(sim::m2, sim::m3).apoapsis);
}
