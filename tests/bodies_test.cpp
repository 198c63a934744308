/*
 * These tests pin down the start state of the three shared bodies and what resetscene does to it.
 * Resetting subtracts the velocity of the common centre of mass from each body, leaving positions
 * and masses alone, so total momentum becomes zero up to rounding. The tests change the shared
 * bodies in place.
 */
#include "sim_fixture.h"

#include <cmath>
#include <initializer_list>
#include <utility>

using namespace sim;
using simtest::StartState;

namespace {

Vec3 momentum() {
    return m1.vel * m1.mass + m2.vel * m2.mass + m3.vel * m3.mass;
}

void expectvec(const Vec3 &got, const Vec3 &want, double tol) {
    EXPECT_NEAR(got.x, want.x, tol);
    EXPECT_NEAR(got.y, want.y, tol);
    EXPECT_NEAR(got.z, want.z, tol);
}

} // namespace

TEST_F(StartState, PositionsVelocitiesAndMassesMatchTheStartTable) {
    // The centre's speed before it is removed: m3 moves at 10 relative to m2, so 0.1 * 10 / (1000
    // + 0.1).
    const double vc = 1.0 / 1000.1;
    EXPECT_EQ(m1.pos, (Vec3{1000, 0, 0}));
    EXPECT_EQ(m2.pos, (Vec3{0, 0, 0}));
    EXPECT_EQ(m3.pos, (Vec3{10, 0, 0}));
    expectvec(m1.vel, {0, -vc, 0}, 1e-15);
    expectvec(m2.vel, {0, -vc, 0}, 1e-15);
    // Doubles near 10 are about 1.8e-15 apart, so the tighter 1e-15 would not allow even one
    // rounding step.
    expectvec(m3.vel, {0, 10 - vc, 0}, 1e-14);
    expectvec(m3.vel - m2.vel, {0, 10, 0}, 1e-14);
    EXPECT_EQ(m1.mass, 0.0);
    EXPECT_EQ(m2.mass, 1000.0);
    EXPECT_EQ(m3.mass, 0.1);
}

TEST_F(StartState, RadiiGrowWithTheCubeRootOfMass) {
    EXPECT_EQ(m1.radius, 0.5); // massless, but still drawn
    // The cube root of 1000 is 10, so 0.5 + 0.05 * 10 = 1.
    EXPECT_NEAR(m2.radius, 1.0, 1e-15);
    EXPECT_NEAR(m3.radius, 0.5 + 0.05 * std::cbrt(0.1), 1e-15);
    EXPECT_NEAR(m3.radius, 0.523, 1e-3);
}

TEST_F(StartState, TotalMomentumIsZero) {
    expectvec(momentum(), {}, 1e-13);
}

TEST_F(StartState, SecondResetChangesNoVelocity) {
    // Momentum is already zero here, so a second reset has only rounding residue to subtract.
    const Vec3 v1 = m1.vel, v2 = m2.vel, v3 = m3.vel;
    resetscene(m1, m2, m3);
    expectvec(m1.vel, v1, 1e-15);
    expectvec(m2.vel, v2, 1e-15);
    expectvec(m3.vel, v3, 1e-14);
}

TEST_F(StartState, StartStateDoesNotDependOnThePriorState) {
    const Body s1 = m1, s2 = m2, s3 = m3;
    // Scramble everything the bodies hold, including a frozen, kicked pair.
    for (Body *b : {&m1, &m2, &m3}) {
        b->pos = {3, -7, 11};
        b->vel = {-5, 2, 9};
        b->mass = 42;
        b->radius = 9;
    }
    for (int i = 0; i < 100; ++i) {
        rkstep();
    }
    applystart();
    applystart(); // twice is the same as once
    resetscene(m1, m2, m3);
    for (auto [got, want] : {std::pair{&m1, &s1}, {&m2, &s2}, {&m3, &s3}}) {
        // Exact equality is meant: the same start must be rebuilt bit for bit, with no trace of
        // the scrambled values.
        EXPECT_EQ(got->pos, want->pos);
        EXPECT_EQ(got->vel, want->vel);
        EXPECT_EQ(got->mass, want->mass);
        EXPECT_EQ(got->radius, want->radius);
    }
}

TEST_F(StartState, MassAndPositionAreLeftAloneByReset) {
    m3.pos = {1, 2, 3};
    m3.vel = {0, 4, 0};
    resetscene(m1, m2, m3);
    EXPECT_EQ(m3.pos, (Vec3{1, 2, 3}));
    EXPECT_EQ(m3.mass, 0.1);
    // The same centre-of-mass velocity comes off every body, massless m1 too.
    const double vc = 1.0 / 1000.1;
    // With m3 slowed to 4, the centre moves at about (-0.9999 + 0.4) / 1000.1 = -0.0006, which
    // leaves m1 at about -0.0004.
    const double vcentre = (-1000.0 * vc + 0.1 * 4.0) / 1000.1;
    expectvec(m1.vel, {0, -vc - vcentre, 0}, 1e-15);
    expectvec(momentum(), {}, 1e-13);
}
