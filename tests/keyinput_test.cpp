#include "app_fixture.h"

#include "app/controls/keyinput.h"
#include "app/teaching/kickpreview.h"
#include "keykick.h"

#include <optional>
#include <random>
#include <string>

using namespace app;
using apptest::expectvec;
using apptest::Started;
using sim::Vec3;

namespace {

struct State {
    const char *name;
    Vec3 pos2, vel2, pos3, vel3;
};

// The start state: m3 at (10, 0, 0) moving along +y, m2 at rest at the
// origin. The others displace m2 and set it moving, so that m3's velocity
// and position in the scene frame point elsewhere than relative to m2: the
// kicks take the former.
const State start{"start", {0, 0, 0}, {0, -1 / 1000.1, 0}, {10, 0, 0}, {0, 10 - 1 / 1000.1, 0}};
const State a{"a", {-5, 8, 1}, {3, -4, 0}, {3, 4, 0}, {0, -3, 4}};
const State b{"b", {0, 0, -7}, {0, 0, 2}, {0, -2, 0}, {1, 0, 0}};
const State c{"c", {3, -2, 1}, {0.5, 0.2, -0.1}, {0, 0, 5}, {3, 4, 0}};
const State still{"not moving", {}, {}, {10, 0, 0}, {}};
const State origin{"at the origin", {}, {}, {}, {0, 10, 0}};

} // namespace

// kickdelta, the kick a key gives, the arrow it draws and the preview of
// it, for every kick from several states, for kicks with no defined
// direction and for keys that are no kick.
TEST_F(Started, EachKeyKicksMovesTheArrowAndIsPreviewedAsItShould) {
    struct Case {
        const State *state;
        const char *key;
        std::optional<Vec3> delta_v; // nothing: no kick
    };
    const Case cases[] = {
        {&start, "up", Vec3{0, 2, 0}},
        {&start, "down", Vec3{0, -2, 0}},
        {&start, "left", Vec3{-6, 0, 0}},
        {&start, "right", Vec3{6, 0, 0}},
        // Any other name does nothing; the comparison is exact.
        {&start, "Up", {}},
        {&start, "UP", {}},
        {&start, "key321", {}},
        {&start, "11", {}},
        {&start, "", {}},
        {&start, "1", {}},
        {&start, "space", {}},
        {&start, "upp", {}},
        {&a, "up", Vec3{0, -1.2, 1.6}},
        {&a, "down", Vec3{0, 1.2, -1.6}},
        {&a, "left", Vec3{-3.6, -4.8, 0}},
        {&a, "right", Vec3{3.6, 4.8, 0}},
        {&b, "up", Vec3{2, 0, 0}},
        {&b, "down", Vec3{-2, 0, 0}},
        {&b, "left", Vec3{0, 6, 0}},
        {&b, "right", Vec3{0, -6, 0}},
        {&c, "up", Vec3{1.2, 1.6, 0}},
        {&c, "down", Vec3{-1.2, -1.6, 0}},
        {&c, "left", Vec3{0, 0, -6}},
        {&c, "right", Vec3{0, 0, 6}},
        // No direction of motion, or no direction from the origin.
        {&still, "up", {}},
        {&still, "down", {}},
        {&still, "left", Vec3{-6, 0, 0}},
        {&still, "right", Vec3{6, 0, 0}},
        {&origin, "up", Vec3{0, 2, 0}},
        {&origin, "down", Vec3{0, -2, 0}},
        {&origin, "left", {}},
        {&origin, "right", {}},
    };
    const Vec3 startaxis{1, 1, 1};
    for (const Case &t : cases) {
        SCOPED_TRACE(std::string(t.key) + " from " + t.state->name);
        SetUp();
        const State &s = *t.state;
        if (&s != &start) {
            sim::m2.pos = s.pos2;
            sim::m2.vel = s.vel2;
            sim::m3.pos = s.pos3;
            sim::m3.vel = s.vel3;
        }
        expectvec(sim::m3.pos, s.pos3, 1e-12);
        expectvec(sim::m3.vel, s.vel3, 1e-12);
        const Vec3 pos = sim::m3.pos, vel = sim::m3.vel, v2 = sim::m2.vel;

        const std::optional<Vec3> delta_v = kickdelta(t.key, sim::m3);
        ASSERT_EQ(delta_v.has_value(), t.delta_v.has_value());
        if (delta_v) {
            expectvec(*delta_v, *t.delta_v, 1e-12);
        }
        // The preview of the kick shows exactly this change.
        const auto previews = kickpreviews(sim::m2, sim::m3);
        for (const KickPreview &p : previews) {
            if (p.key == std::string(t.key)) {
                EXPECT_EQ(p.valid, delta_v.has_value());
                EXPECT_EQ(p.delta_v, delta_v.value_or(Vec3{}));
            }
        }

        press(t.key);
        EXPECT_EQ(sim::m3.vel, vel + delta_v.value_or(Vec3{}));
        EXPECT_EQ(sim::m3.pos, pos);
        EXPECT_EQ(sim::m2.vel, v2); // no recoil
        EXPECT_TRUE(apptest::finite(sim::m3.vel));
        if (delta_v) {
            // The arrow starts at m3 and points along the kick, 6 units long.
            EXPECT_EQ(pointer.pos, pos);
            expectvec(pointer.axis, *t.delta_v * (6.0 / sim::mag(*t.delta_v)), 1e-12);
        } else {
            EXPECT_EQ(pointer.pos, pointerpark);
            EXPECT_EQ(pointer.axis, startaxis);
        }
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
