#include "sim_fixture.h"

#include <cmath>
#include <numbers>

using namespace sim;
using simtest::separation;
using simtest::StartState;
using simtest::tangentialkick;

namespace {

struct Extremes {
    double nearest = INFINITY;
    double farthest = 0.0;
};

Extremes runsteps(int steps) {
    Extremes e;
    for (int i = 0; i < steps; ++i) {
        rkstep();
        e.nearest = std::min(e.nearest, separation());
        e.farthest = std::max(e.farthest, separation());
    }
    return e;
}

} // namespace

TEST_F(StartState, DerivativeOfTheStartState) {
    const SystemState y = currentstate();
    const SystemState d = dydt(y);
    for (std::size_t i : {0U, 2U, 4U}) {
        EXPECT_EQ(d[i], y[i + 1]) << "velocity entry " << i;
    }
    EXPECT_NEAR(d[5].x, -10.0, 1e-12);
    EXPECT_EQ(d[5].y, 0.0);
    EXPECT_NEAR(d[3].x, 0.1 / 100.0, 1e-15);
    EXPECT_EQ(d[3].y, 0.0);
    // m1 feels m2 (-1000/1000^2) and a pull of m3 below a millionth.
    EXPECT_NEAR(d[1].x, -1000.0 / (1000.0 * 1000.0), 1e-6);
    EXPECT_LT(d[1].x, -1000.0 / (1000.0 * 1000.0));
}

TEST_F(StartState, StartOrbitIsCircularAndClosesAfterAbout314Steps) {
    const Vec3 m2start = m2.pos;
    double angle = 0.0;
    double previous = std::atan2(m3.pos.y - m2.pos.y, m3.pos.x - m2.pos.x);
    int steps = 0;
    Extremes e;
    while (angle < 2.0 * std::numbers::pi && steps < 1000) {
        rkstep();
        ++steps;
        const double now = std::atan2(m3.pos.y - m2.pos.y, m3.pos.x - m2.pos.x);
        angle += std::remainder(now - previous, 2.0 * std::numbers::pi);
        previous = now;
        e.nearest = std::min(e.nearest, separation());
        e.farthest = std::max(e.farthest, separation());
        EXPECT_LT(mag(m2.pos - m2start), 0.01);
    }
    EXPECT_EQ(steps, 315); // one revolution takes 6.28 time units: 314 steps and a bit
    EXPECT_GT(e.nearest, 9.99);
    EXPECT_LT(e.farthest, 10.0 + 1e-9); // the start point is the farthest
    EXPECT_NEAR(e.nearest, 9.998, 0.001);
    EXPECT_EQ(m3.pos.z, 0.0); // the orbit stays in the x-y plane
}

TEST_F(StartState, FarBodyNeverMovesWhateverTheOthersDo) {
    const Vec3 pos = m1.pos, vel = m1.vel;
    for (int kicks = 0; kicks < 3; ++kicks) {
        tangentialkick(+1); // unbound: m3 flies off
    }
    runsteps(20000);
    EXPECT_GT(separation(), 1000.0);
    EXPECT_EQ(m1.pos, pos);
    EXPECT_EQ(m1.vel, vel);
}

TEST_F(StartState, MasslessBodyPutsNoForceOnThePair) {
    const SystemState y = currentstate();
    const SystemState with = dydt(y);
    m1.pos = {10.5, 0, 0}; // right next to m3
    const SystemState moved = dydt(currentstate());
    EXPECT_EQ(with[3], moved[3]);
    EXPECT_EQ(with[5], moved[5]);
}

TEST(FreezeBoundary, ExactlyOneFreezesJustAboveMoves) {
    struct Case {
        double separation;
        bool moves;
    };
    for (const Case c : {Case{1.0, false}, Case{0.5, false}, Case{0.0, false},
                         Case{std::nextafter(1.0, 2.0), true}, Case{1.5, true}}) {
        SCOPED_TRACE(c.separation);
        applystart();
        resetscene(m1, m2, m3);
        m3.pos = {c.separation, 0, 0};
        const Body b2 = m2, b3 = m3;
        EXPECT_EQ(isfrozen(), !c.moves);
        rkstep();
        EXPECT_EQ(m3.pos != b3.pos, c.moves);
        EXPECT_EQ(m3.vel != b3.vel, c.moves);
        EXPECT_EQ(m2.pos != b2.pos, c.moves);
        EXPECT_FALSE(std::isnan(m3.pos.x) || std::isnan(m3.vel.x));
    }
}

TEST_F(StartState, CoincidentCentresGiveNoNaN) {
    m1.pos = m3.pos = m2.pos;
    const SystemState d = dydt(currentstate());
    for (const Vec3 &v : d.e) {
        EXPECT_FALSE(std::isnan(v.x) || std::isnan(v.y) || std::isnan(v.z));
    }
}

TEST_F(StartState, BodyAtRestFallsInAndFreezesAfter55Steps) {
    for (int i = 0; i < 5; ++i) {
        tangentialkick(-1);
    }
    EXPECT_NEAR(m3.vel.y, -0.001, 1e-5); // reversed: 2 minus the old speed
    EXPECT_NEAR(mag(m3.vel - m2.vel), 0.0, 1e-9);
    for (int step = 1; step <= 54; ++step) {
        rkstep();
        ASSERT_GT(separation(), 1.0) << "step " << step;
    }
    rkstep(); // the 55th step crosses the boundary and is applied in full
    EXPECT_NEAR(separation(), 0.79, 0.01);
    const Body b2 = m2, b3 = m3;
    for (int step = 56; step < 200; ++step) {
        rkstep();
    }
    EXPECT_EQ(m2.pos, b2.pos);
    EXPECT_EQ(m3.pos, b3.pos);
    EXPECT_EQ(m3.vel, b3.vel);
    // A kick while frozen changes the velocity but does not release the pair.
    tangentialkick(+1);
    rkstep();
    EXPECT_EQ(m3.pos, b3.pos);
}

TEST_F(StartState, StepIsFourthOrderAccurate) {
    // Integrate an eccentric orbit to t = 4 with dt, dt/2 and a fine reference.
    auto positionat = [](double step) {
        applystart();
        resetscene(m1, m2, m3);
        tangentialkick(+1);
        dt = step;
        const int n = static_cast<int>(std::lround(4.0 / step));
        for (int i = 0; i < n; ++i) {
            rkstep();
        }
        return m3.pos;
    };
    const Vec3 reference = positionat(0.02 / 32);
    const double coarse = mag(positionat(0.02) - reference);
    const double fine = mag(positionat(0.01) - reference);
    EXPECT_GT(coarse, 1e-9);
    EXPECT_NEAR(coarse / fine, 16.0, 3.0);
}
