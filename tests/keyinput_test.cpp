#include "app_fixture.h"

#include "app/keyinput.h"

#include <random>
#include <string>

using namespace app;
using apptest::expectvec;
using apptest::Started;
using sim::Vec3;

TEST_F(Started, EachKeyKicksAndMovesTheArrowAsItShould) {
    struct Case {
        const char *key;
        Vec3 delta_v;
        Vec3 tail;
        Vec3 axis;
    };
    const Vec3 parked{1000, 0, 0}, startaxis{1, 1, 1};
    // From the start state m3 is at (10, 0, 0) moving along +y.
    const Case cases[] = {
        {"up", {0, 2, 0}, {10, 0, 0}, {0, 6, 0}},
        {"down", {0, -2, 0}, {10, 0, 0}, {0, -6, 0}},
        {"left", {-6, 0, 0}, {10, 0, 0}, {-6, 0, 0}},
        {"right", {6, 0, 0}, {10, 0, 0}, {6, 0, 0}},
        // Any other name does nothing; the comparison is exact.
        {"Up", {}, parked, startaxis},
        {"UP", {}, parked, startaxis},
        {"key321", {}, parked, startaxis},
        {"11", {}, parked, startaxis},
        {"", {}, parked, startaxis},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.key);
        SetUp();
        const Vec3 pos = sim::m3.pos, vel = sim::m3.vel, v2 = sim::m2.vel;
        press(c.key);
        expectvec(sim::m3.vel - vel, c.delta_v);
        EXPECT_EQ(sim::m3.pos, pos);
        EXPECT_EQ(sim::m2.vel, v2); // no recoil
        expectvec(pointer.pos, c.tail);
        expectvec(pointer.axis, c.axis);
    }
}

TEST_F(Started, KicksFollowMotionInTheSceneFrameAndTheSceneOrigin) {
    // m2 displaced and moving, so that m3's velocity and position in the scene
    // frame point elsewhere than relative to m2: the kicks take the former.
    struct State {
        Vec3 pos2, vel2, pos3, vel3;
    };
    const State a{{-5, 8, 1}, {3, -4, 0}, {3, 4, 0}, {0, -3, 4}};
    const State b{{0, 0, -7}, {0, 0, 2}, {0, -2, 0}, {1, 0, 0}};
    struct Case {
        const State *state;
        const char *key;
        Vec3 delta_v;
    };
    const Case cases[] = {
        {&a, "up", {0, -1.2, 1.6}},   {&a, "down", {0, 1.2, -1.6}}, {&a, "left", {-3.6, -4.8, 0}},
        {&a, "right", {3.6, 4.8, 0}}, {&b, "up", {2, 0, 0}},        {&b, "down", {-2, 0, 0}},
        {&b, "left", {0, 6, 0}},      {&b, "right", {0, -6, 0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.key) + (c.state == &a ? " from a" : " from b"));
        SetUp();
        sim::m2.pos = c.state->pos2;
        sim::m2.vel = c.state->vel2;
        sim::m3.pos = c.state->pos3;
        sim::m3.vel = c.state->vel3;
        press(c.key);
        expectvec(sim::m3.vel - c.state->vel3, c.delta_v, 1e-12);
        EXPECT_EQ(sim::m2.vel, c.state->vel2);
        EXPECT_EQ(sim::m3.pos, c.state->pos3);
        // The arrow starts at m3 and points along the kick, 6 units long.
        EXPECT_EQ(pointer.pos, c.state->pos3);
        expectvec(pointer.axis, c.delta_v * (6.0 / sim::mag(c.delta_v)), 1e-12);
    }
}

TEST_F(Started, RetrogradeKickBelowTwoReversesTheMotion) {
    sim::m3.vel = {0, 0.5, 0};
    press("down");
    expectvec(sim::m3.vel, {0, -1.5, 0});
}

TEST_F(Started, KeysInOnePacingCallApplyInOrderEachFromTheStateBefore) {
    // Five retrograde kicks leave m3 at rest relative to m2.
    for (int i = 0; i < 5; ++i) {
        press("down");
    }
    expectvec(sim::m3.vel, sim::m2.vel, 1e-9);
    expectvec(pointer.axis, {0, -6, 0});

    SetUp();
    press("up");
    press("1");
    press("left"); // after the reset, from the start state again
    const Vec3 afterleft = sim::m3.vel;
    SetUp();
    press("left");
    EXPECT_EQ(afterleft, sim::m3.vel);
}

TEST_F(Started, ResetRestoresTheStartFromAKickedZoomedFrozenState) {
    const sim::Body s1 = sim::m1, s2 = sim::m2, s3 = sim::m3;
    for (int i = 0; i < 5; ++i) {
        press("down");
    }
    for (int i = 0; i < 80; ++i) {
        advance();
    }
    ASSERT_TRUE(sim::isfrozen());
    press("right"); // still kicks and moves the arrow while frozen...
    const Vec3 frozenpos = sim::m3.pos;
    advance();
    EXPECT_EQ(sim::m3.pos, frozenpos); // ...but nothing moves
    scene.camera.zoom(3.0);
    scene.camera.rotate(0.4, 0.2);
    const Vec3 forward{scene.camera.forward().x, scene.camera.forward().y,
                       scene.camera.forward().z};
    const Vec3 axis = pointer.axis;
    ASSERT_GT(trail3.size(), 0U);

    press("1");
    for (auto [got, want] : {std::pair{&sim::m1, &s1}, {&sim::m2, &s2}, {&sim::m3, &s3}}) {
        EXPECT_EQ(got->pos, want->pos);
        EXPECT_EQ(got->vel, want->vel);
        EXPECT_EQ(got->radius, want->radius);
    }
    EXPECT_EQ(scene.range(), 40.0);
    expectvec({scene.camera.forward().x, scene.camera.forward().y, scene.camera.forward().z},
              forward); // the viewing direction stays as the user left it
    EXPECT_EQ(pointer.pos, (Vec3{1000, 0, 0}));
    EXPECT_EQ(pointer.axis, axis);
    EXPECT_EQ(trail3.size(), 0U);
    EXPECT_FALSE(sim::isfrozen());
}

TEST_F(Started, KickWithNoDefinedDirectionChangesNothing) {
    struct Case {
        const char *key;
        Vec3 pos;
        Vec3 vel;
    };
    const Case cases[] = {
        {"up", {10, 0, 0}, {0, 0, 0}},
        {"down", {10, 0, 0}, {0, 0, 0}},
        {"left", {0, 0, 0}, {0, 10, 0}},
        {"right", {0, 0, 0}, {0, 10, 0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.key);
        SetUp();
        sim::m3.pos = c.pos;
        sim::m3.vel = c.vel;
        press(c.key);
        EXPECT_EQ(sim::m3.vel, c.vel);
        EXPECT_EQ(pointer.pos, (Vec3{1000, 0, 0}));
        EXPECT_TRUE(apptest::finite(sim::m3.vel));
    }
}

TEST_F(Started, KeyStormKeepsTheStateSoundAndResetsExactly) {
    const sim::Body s1 = sim::m1, s2 = sim::m2, s3 = sim::m3;
    auto sound = [&](const char *key) {
        ASSERT_TRUE(apptest::finite(sim::m1.pos) && apptest::finite(sim::m2.pos) &&
                    apptest::finite(sim::m3.pos) && apptest::finite(sim::m3.vel))
            << key;
        // The arrow is parked, or 6 units long from where m3 was kicked.
        if (pointer.pos != pointerpark) {
            ASSERT_TRUE(apptest::finite(pointer.pos)) << key;
            ASSERT_NEAR(sim::mag(pointer.axis), 6.0, 1e-9) << key;
        }
        if (std::string(key) == "1") {
            for (auto [got, want] : {std::pair{&sim::m1, &s1}, {&sim::m2, &s2}, {&sim::m3, &s3}}) {
                ASSERT_EQ(got->pos, want->pos);
                ASSERT_EQ(got->vel, want->vel);
            }
            ASSERT_EQ(pointer.pos, pointerpark);
            ASSERT_EQ(trail3.size(), 0U);
            ASSERT_EQ(scene.range(), startrange);
            ASSERT_FALSE(sim::isfrozen());
        }
    };
    auto hit = [&](const char *key, int times) {
        for (int i = 0; i < times; ++i) {
            press(key);
            sound(key);
        }
    };

    // Stopped dead, fallen in and frozen; then kicked hard while frozen: the
    // kicks land and the arrow moves, but nothing moves until the reset.
    hit("down", 5);
    for (int i = 0; i < 80 && !sim::isfrozen(); ++i) {
        advance();
    }
    ASSERT_TRUE(sim::isfrozen());
    const Vec3 frozenat = sim::m3.pos;
    hit("up", 300);
    hit("right", 300);
    hit("left", 301);
    advance();
    EXPECT_EQ(sim::m3.pos, frozenat);
    hit("1", 1);

    // Long and short runs of each key, with steps and resets in between.
    const char *keys[] = {"up", "down", "left", "right", "1", "x"};
    const int runs[] = {1, 2, 7, 60, 400};
    std::mt19937 random(12345);
    for (int run = 0; run < 400; ++run) {
        const char *key = keys[random() % 6];
        hit(key, runs[random() % 5]);
        const int steps = static_cast<int>(random() % 40);
        for (int i = 0; i < steps; ++i) {
            advance();
        }
        sound("step");
    }
    hit("1", 1);
}
