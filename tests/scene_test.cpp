/*
 * Checks that start-up restores a used scene and that the trail keeps a bounded record of m3's
 * path. One test drives a small Trail by hand, where the points are easy to count; the others go
 * through key presses and steps on the shared scene. The order of calls matters, because the trail
 * counts updates between the points it records.
 */
#include "app_fixture.h"

#include "app/controls/keyinput.h"
#include "app/teaching/lesson.h"

using namespace app;
using apptest::Started;
using sim::Vec3;

// Start-up from a scene that has been used: kicked, stepped, zoomed and
// the step length changed.
TEST_F(Started, StartUpBuildsTheSceneInItsStartState) {
    // A copy, since the kick and the steps change m3 in place.
    const sim::Body s3 = sim::m3;
    press("up");
    for (int i = 0; i < 10; ++i) {
        advance();
    }
    scene.setrange(7.0);
    sim::dt = 0.5;
    startup();

    EXPECT_EQ(scene.range(), startrange);
    EXPECT_EQ(sim::dt, 0.02);
    EXPECT_EQ(sim::m3.pos, s3.pos);
    EXPECT_EQ(sim::m3.vel, s3.vel);
    EXPECT_EQ(sphere1.body, &sim::m1);
    EXPECT_EQ(sphere2.body, &sim::m2);
    EXPECT_EQ(sphere3.body, &sim::m3);
    EXPECT_EQ(sim::m2.radius, 1.0);
    // The bodies and the arrow are told apart by their colours.
    const sim::Colour colours[] = {sim::m1.colour, sim::m2.colour, sim::m3.colour, pointer.colour};
    for (std::size_t i = 0; i < 4; ++i) {
        for (std::size_t k = i + 1; k < 4; ++k) {
            EXPECT_NE(colours[i], colours[k]) << i << " " << k;
        }
    }

    EXPECT_EQ(pointer.pos, pointerpark);
    EXPECT_EQ(pointer.axis, (Vec3{1, 1, 1}));
    EXPECT_EQ(trail3.size(), 0U);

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

    // Update 3 was skipped, so 4 is recorded next. Updates 2, 4, ... 20 make ten points, of which
    // the newest five stay: 12, 14, 16, 18 and 20, with the oldest at index 0.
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
    // Two steps, not one: with a point recorded every second step, the newest point then matches
    // m3's current position.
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
    // Taken once the bodies have collided. The revision is compared too, because the size alone
    // would miss points replaced one for one.
    const auto size = trail3.size();
    const auto revision = trail3.revision();
    for (int i = 0; i < 100; ++i) {
        advance();
    }
    EXPECT_EQ(trail3.size(), size);
    EXPECT_EQ(trail3.revision(), revision);
}
