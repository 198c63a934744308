#include "app_fixture.h"

#include "app/keyinput.h"
#include "app/lesson.h"

using namespace app;
using apptest::Started;
using sim::Vec3;

TEST_F(Started, StartUpBuildsTheSceneInItsStartState) {
    // Whatever a previous run left in the lesson, start-up clears it.
    lesson.simtime = 12.5;
    lesson.lastkick = "prograde";
    lesson.lastkickdv = 2.0;
    const auto revision = lesson.revision;
    startup();
    EXPECT_EQ(lesson.simtime, 0.0);
    EXPECT_EQ(lesson.lastkick, "");
    EXPECT_EQ(lesson.lastkickdv, 0.0);
    EXPECT_GT(lesson.revision, revision);

    EXPECT_EQ(scene.title,
              "Quillmoor Vantrel orbital kick demo (press 1, arrows). RH mouse rotates, LH+RH "
              "zooms.");
    EXPECT_EQ(scene.width, 1280);
    EXPECT_EQ(scene.height, 1080);
    EXPECT_EQ(scene.range(), 40.0);
    EXPECT_EQ(sim::dt, 0.02);

    EXPECT_EQ(sphere1.body, &sim::m1);
    EXPECT_EQ(sphere2.body, &sim::m2);
    EXPECT_EQ(sphere3.body, &sim::m3);
    EXPECT_EQ(sim::m1.colour.b, 1.0F); // cyan
    EXPECT_EQ(sim::m1.colour.r, 0.0F);
    EXPECT_EQ(sim::m2.colour.b, 0.0F); // yellow
    EXPECT_EQ(sim::m3.colour.b, 1.0F); // white
    EXPECT_EQ(sim::m3.colour.r, 1.0F);
    EXPECT_EQ(sim::m2.radius, 1.0);

    EXPECT_EQ(pointer.pos, (Vec3{1000, 0, 0}));
    EXPECT_EQ(pointer.axis, (Vec3{1, 1, 1}));
    EXPECT_GT(pointer.colour.r, pointer.colour.g); // orange
    EXPECT_GT(pointer.colour.g, pointer.colour.b);

    EXPECT_EQ(trail3.size(), 0U);

    ASSERT_TRUE(scene.keyhandler);
    press("up");
    EXPECT_EQ(pointer.pos, (Vec3{10, 0, 0}));
}

TEST(TrailTest, RecordsEverySecondUpdateKeepsTheNewestAndEmpties) {
    Trail t{2, 5};
    for (int i = 1; i <= 3; ++i) {
        t.positionupdated({static_cast<double>(i), 0, 0});
    }
    ASSERT_EQ(t.size(), 1U);
    EXPECT_EQ(t.point(0).x, 2.0);

    for (int i = 4; i <= 20; ++i) {
        t.positionupdated({static_cast<double>(i), 0, 0});
    }
    ASSERT_EQ(t.size(), 5U); // full: the oldest went first
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(t.point(i).x, 12.0 + 2.0 * static_cast<double>(i));
    }
    EXPECT_EQ(t.recorded(), 10U); // the newest kept is the 10th recorded

    const auto revision = t.revision();
    t.clear();
    EXPECT_EQ(t.size(), 0U);
    EXPECT_NE(t.revision(), revision);
    EXPECT_EQ(t.emptied(), 1U);
    t.positionupdated({99, 0, 0});
    EXPECT_EQ(t.size(), 0U);
    t.positionupdated({100, 0, 0});
    ASSERT_EQ(t.size(), 1U);
    EXPECT_EQ(t.point(0).x, 100.0);
    EXPECT_EQ(t.recorded(), 11U); // counted on across the emptying
}

TEST_F(Started, TrailStopsGrowingAfter2000StepsAndStandsStillWhileFrozen) {
    for (int i = 0; i < 2000; ++i) {
        advance();
    }
    EXPECT_EQ(trail3.size(), 1000U);
    advance();
    advance();
    EXPECT_EQ(trail3.size(), 1000U);
    EXPECT_EQ(trail3.point(999), sim::m3.pos); // newest is where m3 is

    SetUp();
    for (int i = 0; i < 5; ++i) {
        press("down");
    }
    for (int i = 0; i < 60; ++i) {
        advance();
    }
    const auto size = trail3.size();
    const auto revision = trail3.revision();
    for (int i = 0; i < 100; ++i) {
        advance();
    }
    EXPECT_EQ(trail3.size(), size);
    EXPECT_EQ(trail3.revision(), revision);
}
