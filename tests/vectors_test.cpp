#include "app/controls/keyinput.h"
#include "app/frame/frameview.h"
#include "app/scene/palette.h"
#include "app/teaching/lesson.h"
#include "app/teaching/readout.h"
#include "app/teaching/vectors.h"
#include "keykick.h"
#include "teaching_fixture.h"

#include <cmath>
#include <numbers>

using namespace app;
using apptest::expectvec;

namespace {

sim::Body body(sim::Vec3 pos, sim::Vec3 vel, double mass) {
    sim::Body b;
    b.pos = pos;
    b.vel = vel;
    b.mass = mass;
    return b;
}

class VectorsView : public apptest::Teaching {};

} // namespace

// The velocity arrow is the velocity at its scale, from the body's centre;
// the pull is mass / r² towards the central body at its own scale, cut to
// its cap near the centre, and nothing where the two coincide.
TEST(VectorsTest, VelocityAndPullArrowsFollowTheState) {
    struct Case {
        sim::Vec3 centre, pos, vel;
        double mass;
        double pulllength; // as drawn
    };
    const Case cases[] = {
        {{0, 0, 0}, {10, 0, 0}, {0, 3, 0}, 100.0, 4.0 * 100.0 / 100.0},
        {{5, 5, 0}, {5, -15, 0}, {-2, 0, 1}, 200.0, 4.0 * 200.0 / 400.0},
        {{0, 0, 0}, {0, 0, 20}, {1, 1, 1}, 50.0, 4.0 * 50.0 / 400.0},
        {{0, 0, 0}, {2, 0, 0}, {0, 8, 0}, 100.0, pullcap}, // 100 without the cap
        {{0, 0, 0}, {0, 0, 0}, {0, 1, 0}, 100.0, 0.0},     // no direction
    };
    for (const Case &c : cases) {
        const sim::Body central = body(c.centre, {}, c.mass), test = body(c.pos, c.vel, 1e-3);
        const Arrow v = velocityarrow(test, darkpalette);
        expectvec(v.pos, c.pos);
        expectvec(v.axis, velocityscale * c.vel);
        EXPECT_EQ(v.colour, darkpalette.velocity);

        const Arrow p = pullarrow(central, test, projectorpalette);
        expectvec(p.pos, c.pos);
        EXPECT_NEAR(sim::mag(p.axis), c.pulllength, 1e-12);
        EXPECT_EQ(p.colour, projectorpalette.pull);
        if (c.pulllength > 0.0) { // straight towards the central body
            const sim::Vec3 towards = c.centre - c.pos;
            EXPECT_NEAR(sim::dot(p.axis, towards), sim::mag(p.axis) * sim::mag(towards), 1e-9);
            const double r = sim::mag(towards);
            expectvec(pull(central, test), (c.mass / (r * r * r)) * towards);
        }
        EXPECT_LT(vectorshaft, 1.0); // thinner than the kick arrow
    }
}

// Every kick leaves its velocity triangle in the lesson: the velocity
// before, delta_v exactly as keyInput added it, and after = before +
// delta_v, drawn tip to tail; the next kick replaces it and "1" clears it.
TEST_F(VectorsView, EachKickLeavesATriangleThatAddsUp) {
    EXPECT_FALSE(lesson.triangle);
    for (const char *key : {"up", "left", "down", "right", "up"}) {
        const sim::Body was = sim::m3;
        const sim::Vec3 delta_v = *kickdelta(key, was);
        const KeyResult r = press(key);
        EXPECT_EQ(r.kick, findkick(key)) << key;
        ASSERT_TRUE(lesson.triangle) << key;
        const KickTriangle &t = *lesson.triangle;
        EXPECT_EQ(t.at, sim::m3.pos) << key;
        EXPECT_EQ(t.before, was.vel) << key;
        EXPECT_EQ(t.delta_v, delta_v) << key;
        EXPECT_EQ(t.after, sim::m3.vel) << key;
        EXPECT_EQ(t.before + t.delta_v, t.after) << key;

        const auto arrows = trianglearrows(t, darkpalette);
        expectvec(arrows[0].pos, t.at);
        expectvec(arrows[1].pos, arrows[0].pos + arrows[0].axis); // tip to tail
        expectvec(arrows[2].pos, t.at);
        expectvec(arrows[0].axis + arrows[1].axis, arrows[2].axis);
        expectvec(arrows[2].axis, velocityscale * sim::m3.vel);
        EXPECT_EQ(arrows[1].colour, darkpalette.arrow);
        for (int i = 0; i < 40; ++i) { // the triangle stays where the kick was
            sim::rkstep();
        }
        EXPECT_EQ(lesson.triangle->at, t.at);
    }
    press("1");
    EXPECT_FALSE(lesson.triangle);
}

// The bars are the readout's energy split into its two parts, and the
// total is bound exactly when the readout says so.
TEST(VectorsTest, EnergyBarsAddUpToTheReadoutsEnergy) {
    const struct {
        sim::Vec3 pos, vel;
    } states[] = {
        {{10, 0, 0}, {0, 3.16, 0}}, {{10, 0, 0}, {0, 5, 0}},  {{-4, 3, 1}, {1, -1, 0.5}},
        {{30, 0, 0}, {0, 0.5, 2}},  {{10, 0, 0}, {0, 20, 0}},
    };
    for (const auto &s : states) {
        const sim::OrbitElements el = sim::orbitelements(s.pos, s.vel, 100.001);
        const EnergyBars bars = energybars(el);
        EXPECT_NEAR(bars.kinetic, 0.5 * sim::dot(s.vel, s.vel), 1e-12);
        EXPECT_NEAR(bars.potential, -100.001 / sim::mag(s.pos), 1e-12);
        EXPECT_EQ(bars.total, el.energy);
        EXPECT_NEAR(bars.kinetic + bars.potential, bars.total, 1e-12);
        EXPECT_EQ(bars.total < 0.0, el.bound);
        const Readout r = makereadout(el, Lesson{}, 0.0, false);
        EXPECT_EQ(r.lines[2].value.substr(0, sig3(bars.total).size()), sig3(bars.total));
    }
}

// Kepler's third law: T² / a³ is 4π² / mu on every bound orbit, whatever
// its size and shape, and is not shown for an open one.
TEST(VectorsTest, KeplersThirdLawHoldsOnBoundOrbitsOnly) {
    const struct {
        sim::Vec3 pos, vel;
        double mu;
        bool bound;
    } cases[] = {
        {{10, 0, 0}, {0, 3.16, 0}, 100.001, true},    {{10, 0, 0}, {0, 4.2, 0}, 100.001, true},
        {{3, 4, 0}, {-1, 2, 0.5}, 100.001, true},     {{40, 0, 0}, {0, 0.1, 0}, 100.001, true},
        {{10, 0, 0}, {0, 0, 0}, 100.001, true},       {{1, 2, 3}, {0.1, 0.2, 0}, 1.0, true},
        {{10, 0, 0}, {0, 5, 0}, 100.001, false},      {{10, 0, 0}, {0, 20, 0}, 100.001, false},
        {{10, 0, 0}, {0, 4.4722, 0}, 100.001, false},
    };
    for (const auto &c : cases) {
        const sim::OrbitElements el = sim::orbitelements(c.pos, c.vel, c.mu);
        const std::optional<KeplerRatio> k = keplerratio(el);
        ASSERT_EQ(k.has_value(), c.bound) << c.vel.y;
        if (k) {
            const double constant = 4.0 * std::numbers::pi * std::numbers::pi / c.mu;
            EXPECT_NEAR(k->constant, constant, 1e-12 * constant);
            EXPECT_NEAR(k->ratio, constant, 1e-9 * constant);
        }
    }
}

// The views start off, each check box switches its own, and the frame
// carries them with the lesson's triangle.
TEST_F(VectorsView, TheChecksSwitchTheViewsAndTheFrameCarriesThem) {
    auto control = [](View v) { return Control{ControlKind::toggleview, nullptr, Speed::full, v}; };
    FrameView f = frame();
    EXPECT_FALSE(f.views.on(View::vectors));
    EXPECT_FALSE(f.views.on(View::energy));
    EXPECT_FALSE(f.triangle);
    queuecontrol(control(View::vectors));
    dispatchkeys({"up"});
    f = frame();
    EXPECT_TRUE(f.views.on(View::vectors));
    EXPECT_FALSE(f.views.on(View::energy));
    ASSERT_TRUE(f.triangle);
    EXPECT_EQ(f.vectors.size(), 5U);
    queuecontrol(control(View::energy));
    queuecontrol(control(View::vectors));
    dispatchkeys({"1"});
    f = frame();
    EXPECT_FALSE(f.views.on(View::vectors));
    EXPECT_TRUE(f.views.on(View::energy));
    EXPECT_FALSE(f.triangle);
    EXPECT_TRUE(f.vectors.empty());
}
