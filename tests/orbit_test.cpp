#include "sim/orbit.h"
#include "sim_fixture.h"

#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

using namespace sim;
using simtest::radialkick;
using simtest::StartState;
using simtest::tangentialkick;

namespace {

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double mu = 1000.1; // m2 + m3

Vec3 relpos() {
    return m3.pos - m2.pos;
}
Vec3 relvel() {
    return m3.vel - m2.vel;
}

void kick(int prograde, int inward) {
    for (int i = 0; i < prograde; ++i) {
        tangentialkick(+1);
    }
    for (int i = 0; i < inward; ++i) {
        radialkick(-1);
    }
}

// Relative misfit of a point (relative to the centre) against the conic
// r (1 + e cos nu) = p, and its distance from the orbital plane.
struct Misfit {
    double conic;
    double plane;
};

Misfit misfit(const OrbitElements &el, const Vec3 &rel) {
    const double r = mag(rel);
    const double cosnu = dot(rel, el.periapsisdir) / r;
    return {std::abs(r * (1.0 + el.e * cosnu) - el.p) / el.p, std::abs(dot(rel, el.normal))};
}

double distancetosegment(const Vec3 &x, const Vec3 &a, const Vec3 &b) {
    const Vec3 ab = b - a;
    const double len2 = dot(ab, ab);
    const double t = len2 > 0.0 ? std::clamp(dot(x - a, ab) / len2, 0.0, 1.0) : 0.0;
    return mag(x - (a + t * ab));
}

double distancetopath(const Vec3 &x, const std::vector<Vec3> &path) {
    double best = inf;
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
        best = std::min(best, distancetosegment(x, path[i], path[i + 1]));
    }
    return best;
}

} // namespace

TEST_F(StartState, StartOrbitIsNearlyCircularWithPeriodTwoPi) {
    const OrbitElements el = orbitelements(m2, m3);
    EXPECT_TRUE(el.bound);
    EXPECT_FALSE(el.degenerate);
    EXPECT_FALSE(escaping(el));
    EXPECT_EQ(el.mu, mu);
    EXPECT_NEAR(el.distance, 10.0, 1e-12);
    EXPECT_NEAR(el.speed, 10.0, 1e-12);
    EXPECT_NEAR(el.a, 9.9990, 1e-4);
    EXPECT_NEAR(el.e, 1.0e-4, 1e-6);
    EXPECT_NEAR(el.period, 6.2819, 1e-4);
    // Just below circular speed: the start point is the apoapsis.
    EXPECT_NEAR(el.apoapsis, 10.0, 1e-9);
    EXPECT_NEAR(el.periapsis, 9.998, 1e-4);
    EXPECT_NEAR(std::abs(el.trueanomaly), std::numbers::pi, 1e-9);
    EXPECT_NEAR(el.periapsisdir.x, -1.0, 1e-12);
    EXPECT_NEAR(el.normal.z, 1.0, 1e-12);
    EXPECT_NEAR(el.motiondir.y, -1.0, 1e-12);
    const auto apo = apoapsispoint(el, m2.pos);
    ASSERT_TRUE(apo.has_value());
    EXPECT_NEAR(mag(*apo - m3.pos), 0.0, 1e-9);
    EXPECT_NEAR(mag(periapsispoint(el, m2.pos) - Vec3{-9.998, 0, 0}), 0.0, 1e-4);
}

TEST(OrbitElementsTest, ExactlyEscapeSpeedCountsAsEscaping) {
    // mu = 2 at distance 1: escape speed is exactly 2 and the energy exactly 0.
    struct Case {
        double speed;
        bool escapes;
    };
    for (const Case c : {Case{2.0, true}, Case{std::nextafter(2.0, 0.0), false},
                         Case{std::nextafter(2.0, 3.0), true}}) {
        SCOPED_TRACE(c.speed);
        const OrbitElements el = orbitelements({1, 0, 0}, {0, c.speed, 0}, 2.0);
        EXPECT_EQ(el.energy == 0.0, c.speed == 2.0);
        EXPECT_EQ(escaping(el), c.escapes);
        EXPECT_EQ(el.bound, !c.escapes);
    }
}

TEST_F(StartState, KicksChangeTheElementsAsVisVivaPredicts) {
    struct Case {
        const char *what;
        int prograde;
        int inward;
        double a, e, periapsis, apoapsis, period;
    };
    const Case cases[] = {
        {"one prograde", 1, 0, 17.8526, 0.43986, 10.0, 25.7051, 14.9868},
        {"one inward", 0, 1, 15.6217, 0.59994, 6.2496, 24.9938, 12.2673},
        {"two prograde", 2, 0, 248.781, 0.95980, 10.0, 487.562, 779.622},
        {"three prograde", 3, 0, -17.8653, 1.55974, 10.0, inf, inf},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        kick(c.prograde, c.inward);
        const OrbitElements el = orbitelements(m2, m3);
        const bool bound = std::isfinite(c.apoapsis);
        EXPECT_EQ(el.bound, bound);
        EXPECT_EQ(escaping(el), !bound);
        EXPECT_FALSE(el.degenerate);
        EXPECT_NEAR(el.a, c.a, 1e-5 * std::abs(c.a));
        EXPECT_NEAR(el.e, c.e, 1e-5);
        EXPECT_NEAR(el.periapsis, c.periapsis, 1e-4);
        EXPECT_EQ(apoapsispoint(el, m2.pos).has_value(), bound);
        if (bound) {
            EXPECT_NEAR(el.apoapsis, c.apoapsis, 1e-5 * c.apoapsis);
            EXPECT_NEAR(el.period, c.period, 1e-5 * c.period);
        } else {
            EXPECT_EQ(el.apoapsis, inf);
            EXPECT_EQ(el.period, inf);
        }
    }
}

// The integrator against the conic the elements predict, and against the
// nearest and farthest distances that the vis-viva equation gives for the
// kicked orbit.
TEST_F(StartState, IntegratedTrajectoryFollowsThePredictedConic) {
    struct Case {
        const char *what;
        int prograde;
        int inward;
        double nearest, farthest, tol; // farthest inf: unbound
    };
    const Case cases[] = {
        {"start", 0, 0, 9.998, 10.0, 0.001},       {"one prograde", 1, 0, 10.0, 25.7, 0.05},
        {"one inward", 0, 1, 6.25, 25.0, 0.05},    {"two prograde", 2, 0, 10.0, 488.0, 2.0},
        {"three prograde", 3, 0, 10.0, inf, 0.05},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        kick(c.prograde, c.inward);
        const OrbitElements el = orbitelements(m2, m3);
        const Vec3 start = relpos();
        // One predicted revolution, or 400 time units on the way out.
        const int steps = el.bound ? static_cast<int>(std::lround(el.period / dt)) : 20000;
        double nearest = inf, farthest = 0.0, worst = 0.0, offplane = 0.0;
        for (int i = 0; i < steps; ++i) {
            rkstep();
            const double r = mag(relpos());
            nearest = std::min(nearest, r);
            farthest = std::max(farthest, r);
            const Misfit m = misfit(el, relpos());
            worst = std::max(worst, m.conic);
            offplane = std::max(offplane, m.plane);
        }
        EXPECT_LT(worst, 0.01);
        EXPECT_LT(offplane, 1e-9);
        EXPECT_NEAR(nearest, el.periapsis, 0.01 * el.periapsis);
        EXPECT_NEAR(nearest, c.nearest, c.tol);
        EXPECT_EQ(el.bound, std::isfinite(c.farthest));
        if (el.bound) {
            EXPECT_NEAR(farthest, c.farthest, c.tol);
            EXPECT_NEAR(farthest, el.apoapsis, 0.01 * el.apoapsis);
            // Back where it started after one predicted period, give or take
            // the fraction of a step the period does not fill.
            EXPECT_LT(mag(relpos() - start), mag(relvel()) * dt);
        } else {
            EXPECT_GT(farthest, 2000.0);
        }
    }
}

TEST(OrbitPath, BoundLoopLiesOnTheConicAndPassesThroughTheBody) {
    struct Case {
        const char *what;
        Vec3 relpos, relvel, centre;
    };
    const Case cases[] = {
        {"prograde in the plane", {10, 0, 0}, {0, 12, 0}, {}},
        {"long ellipse", {10, 0, 0}, {0, 14, 0}, {}},
        {"inclined, centre moved", {10, 0, 0}, {0, 9.6, 7.2}, {5, -3, 2}},
        {"retrograde, off periapsis", {-4, 7, 2}, {5, 3, -8}, {-1, 0, 0.5}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const OrbitElements el = orbitelements(c.relpos, c.relvel, mu);
        ASSERT_TRUE(el.bound);
        const std::vector<Vec3> path = orbitpath(el, c.centre, 400.0);
        ASSERT_GE(path.size(), 3U);
        EXPECT_EQ(path.front(), path.back());
        double nearest = inf, farthest = 0.0;
        std::size_t closest = 0;
        for (std::size_t i = 0; i < path.size(); ++i) {
            ASSERT_TRUE(finite(path[i])) << i;
            const Misfit m = misfit(el, path[i] - c.centre);
            EXPECT_LT(m.conic, 1e-9) << i;
            EXPECT_LT(m.plane, 1e-9) << i;
            nearest = std::min(nearest, mag(path[i] - c.centre));
            farthest = std::max(farthest, mag(path[i] - c.centre));
            if (mag(path[i] - c.centre - c.relpos) < mag(path[closest] - c.centre - c.relpos)) {
                closest = i;
            }
        }
        EXPECT_NEAR(nearest, el.periapsis, 1e-9 * el.periapsis);
        EXPECT_NEAR(farthest, el.apoapsis, 1e-9 * el.apoapsis);
        EXPECT_LT(distancetopath(c.centre + c.relpos, path), 0.05);
        // The loop runs the way the body moves.
        const std::size_t next = closest + 1 < path.size() ? closest + 1 : 1;
        EXPECT_GT(dot(path[next] - path[closest], c.relvel), 0.0);

        const Vec3 peri = periapsispoint(el, c.centre);
        const auto apo = apoapsispoint(el, c.centre);
        ASSERT_TRUE(apo.has_value());
        EXPECT_NEAR(mag(peri - path.front()), 0.0, 1e-9);
        EXPECT_NEAR(mag(peri - c.centre), el.periapsis, 1e-9);
        // Periapsis and apoapsis lie on opposite sides of the centre.
        EXPECT_NEAR(dot(peri - c.centre, *apo - c.centre), -el.periapsis * el.apoapsis,
                    1e-9 * el.periapsis * el.apoapsis);
    }
}

TEST(OrbitPath, OpenBranchRunsFromTheBodyOutToMaxRadius) {
    struct Case {
        const char *what;
        Vec3 relpos, relvel, centre;
        bool periapsisahead;
    };
    const double escape = std::sqrt(2.0 * mu / 10.0);
    const Case cases[] = {
        {"at periapsis", {10, 0, 0}, {0, 16, 0}, {}, false},
        {"retrograde, inclined, centre moved", {10, 0, 0}, {0, -12, -12}, {3, 4, -5}, false},
        {"incoming", {-100, 30, 0}, {12, 0, 0}, {}, true},
        {"incoming from beyond maxradius", {-600, 50, 0}, {20, 0, 0}, {}, true},
        {"escape speed exactly", {10, 0, 0}, {0, escape, 0}, {}, false},
        {"outgoing past periapsis", {0, 50, 0}, {18, 5, 0}, {}, false},
    };
    const double maxradius = 400.0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const OrbitElements el = orbitelements(c.relpos, c.relvel, mu);
        ASSERT_FALSE(el.bound);
        ASSERT_FALSE(el.degenerate);
        EXPECT_FALSE(apoapsispoint(el, c.centre).has_value());
        const std::vector<Vec3> path = orbitpath(el, c.centre, maxradius);
        ASSERT_GE(path.size(), 2U);
        double nearest = inf;
        for (std::size_t i = 0; i < path.size(); ++i) {
            ASSERT_TRUE(finite(path[i])) << i;
            const double r = mag(path[i] - c.centre);
            EXPECT_LE(r, maxradius * (1.0 + 1e-12)) << i;
            const Misfit m = misfit(el, path[i] - c.centre);
            EXPECT_LT(m.conic, 1e-9) << i;
            EXPECT_LT(m.plane, 1e-9) << i;
            nearest = std::min(nearest, r);
        }
        EXPECT_NEAR(mag(path.back() - c.centre), maxradius, 1e-9 * maxradius);
        if (mag(c.relpos) <= maxradius) {
            EXPECT_NEAR(mag(path.front() - c.centre - c.relpos), 0.0, 1e-9);
            EXPECT_GT(dot(path[1] - path[0], c.relvel), 0.0);
        } else {
            EXPECT_NEAR(mag(path.front() - c.centre), maxradius, 1e-9 * maxradius);
        }
        if (c.periapsisahead) {
            EXPECT_NEAR(nearest, el.periapsis, 1e-3 * el.periapsis);
        } else {
            EXPECT_NEAR(nearest, mag(c.relpos), 1e-9 * mag(c.relpos));
        }
    }
}

TEST(OrbitPath, SegmentsStayShortNearTheCentreForEveryEccentricity) {
    // Orbits with periapsis 10, from circular through near-parabolic ellipses
    // (a million units long and more) to hyperbolas. At the start view, a range
    // of 40 across about 1080 pixels, a finestep of 0.25 is under 4 pixels.
    const PathSampling sampling;
    const double q = 10.0;
    const Vec3 centre{2, -1, 3};
    for (const double e :
         {0.0, 0.5, 0.9, 0.99, 0.9992, 0.99979, 0.99999, 1.0 - 1e-6, 1.0, 1.0 + 1e-6, 1.5, 3.0}) {
        SCOPED_TRACE(e);
        const double speed = std::sqrt(mu * (1.0 + e) / q);
        const OrbitElements el = orbitelements({q, 0, 0}, {0, speed * 0.6, speed * 0.8}, mu);
        ASSERT_NEAR(el.e, e, 1e-9);
        const std::vector<Vec3> path = orbitpath(el, centre, 400.0, sampling);
        ASSERT_GE(path.size(), 2U);
        EXPECT_LT(path.size(), 5000U);
        double longestnear = 0.0;
        for (std::size_t i = 0; i + 1 < path.size(); ++i) {
            ASSERT_TRUE(finite(path[i + 1]));
            const double r = std::min(mag(path[i] - centre), mag(path[i + 1] - centre));
            const double len = mag(path[i + 1] - path[i]);
            if (r <= sampling.fineradius) {
                longestnear = std::max(longestnear, len);
            } else {
                EXPECT_LE(len, sampling.finestep * std::pow(r / sampling.fineradius, 1.5)) << i;
            }
            EXPECT_LT(misfit(el, path[i] - centre).conic, 1e-9) << i;
        }
        EXPECT_LE(longestnear, sampling.finestep);
        // The periapsis arc is drawn, not cut short by a coarse polygon.
        EXPECT_NEAR(mag(path.front() - centre), q, 1e-9);
    }
}

TEST(OrbitPath, NothingToDrawWhenTheOpenPathLiesBeyondMaxRadius) {
    const OrbitElements away = orbitelements({600, 50, 0}, {20, 0, 0}, mu);
    EXPECT_TRUE(orbitpath(away, {}, 400.0).empty());
    const OrbitElements wide = orbitelements({1000, 0, 0}, {0, 20, 0}, mu); // periapsis 1000
    EXPECT_TRUE(orbitpath(wide, {}, 400.0).empty());
    const OrbitElements near = orbitelements({10, 0, 0}, {0, 16, 0}, mu);
    EXPECT_TRUE(orbitpath(near, {}, inf).empty());
    for (const PathSampling bad : {PathSampling{0.0, 100.0, 0.025}, PathSampling{0.25, -1.0, 0.025},
                                   PathSampling{0.25, 100.0, inf}}) {
        EXPECT_TRUE(orbitpath(near, {}, 400.0, bad).empty());
    }
}

TEST(OrbitPath, BufferIsClearedAndRefilled) {
    std::vector<Vec3> buffer(1000, Vec3{7, 7, 7});
    orbitpath(orbitelements({10, 0, 0}, {0, 12, 0}, mu), {}, 400.0, {}, buffer);
    ASSERT_GT(buffer.size(), 2U);
    ASSERT_LT(buffer.size(), 1000U);
    EXPECT_NEAR(mag(buffer.front()), 10.0, 1e-9);
    orbitpath(orbitelements({0, 0, 0}, {0, 12, 0}, mu), {}, 400.0, {}, buffer);
    EXPECT_TRUE(buffer.empty());
}

TEST(OrbitElementsTest, DegenerateMotionStaysFinite) {
    struct Case {
        const char *what;
        Vec3 relpos, relvel;
        double mu;
        bool bound;
        std::size_t points;
        Vec3 farend; // relative to the centre
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Vec3 oblique{0.3, 7.1, -2.9}; // r x v rounds to about 1e-16, not 0
    const double obliquedistance = mag(oblique);
    // Radial: v^2/2 - mu/r = -mu/(2a) and the apoapsis sits at 2a.
    const double outapo = 1.0 / (1.0 / 10.0 - 25.0 / (2.0 * mu));
    const double obliqueapo =
        1.0 / (1.0 / obliquedistance - dot(oblique, oblique) * 0.49 / (2.0 * mu));
    const Case cases[] = {
        {"radial, out, bound", {10, 0, 0}, {5, 0, 0}, mu, true, 2, {outapo, 0, 0}},
        {"radial, in, unbound", {0, 10, 0}, {0, -20, 0}, mu, false, 2, {0, 400, 0}},
        {"radial, oblique", oblique, 0.7 * oblique, mu, true, 2,
         oblique * (obliqueapo / obliquedistance)},
        {"at rest", {0, 0, -10}, {}, mu, true, 2, {0, 0, -10}},
        {"zero distance", {}, {3, 0, 0}, mu, true, 0, {}},
        {"zero distance at rest", {}, {}, mu, true, 0, {}},
        {"no mass", {10, 0, 0}, {0, 10, 0}, 0.0, false, 0, {}},
        {"not a number", {nan, 0, 0}, {0, 10, 0}, mu, false, 0, {}},
    };
    const Vec3 centre{1, 2, 3};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const OrbitElements el = orbitelements(c.relpos, c.relvel, c.mu);
        EXPECT_TRUE(el.degenerate);
        EXPECT_EQ(el.bound, c.bound);
        for (const double x : {el.distance, el.speed, el.mu, el.energy, el.angmom, el.a, el.e, el.p,
                               el.periapsis, el.apoapsis, el.period, el.trueanomaly}) {
            EXPECT_FALSE(std::isnan(x));
        }
        for (const Vec3 &v : {el.periapsisdir, el.motiondir, el.normal}) {
            EXPECT_TRUE(finite(v));
        }
        EXPECT_TRUE(finite(periapsispoint(el, centre)));
        if (const auto apo = apoapsispoint(el, centre)) {
            EXPECT_TRUE(finite(*apo));
        }
        const std::vector<Vec3> path = orbitpath(el, centre, 400.0);
        ASSERT_EQ(path.size(), c.points);
        if (c.points == 2) {
            EXPECT_EQ(el.e, 1.0);
            EXPECT_EQ(el.periapsis, 0.0);
            EXPECT_EQ(path.front(), centre);
            EXPECT_NEAR(mag(path.back() - centre - c.farend), 0.0, 1e-9 * mag(c.farend));
            if (c.bound) {
                EXPECT_NEAR(el.apoapsis, mag(c.farend), 1e-9 * mag(c.farend));
                EXPECT_NEAR(mag(*apoapsispoint(el, centre) - path.back()), 0.0, 1e-9);
            }
        }
    }
}

TEST_F(StartState, BodyAlmostAtRestFallsAlongALineFromItsPosition) {
    for (int i = 0; i < 5; ++i) {
        tangentialkick(-1); // leaves a relative speed of about a millionth
    }
    const OrbitElements el = orbitelements(m2, m3);
    EXPECT_TRUE(el.bound);
    EXPECT_NEAR(el.apoapsis, 10.0, 1e-6);
    EXPECT_LT(el.periapsis, 1e-6);
    const std::vector<Vec3> path = orbitpath(el, m2.pos);
    ASSERT_FALSE(path.empty());
    double farthest = 0.0;
    for (const Vec3 &x : path) {
        ASSERT_TRUE(finite(x));
        farthest = std::max(farthest, mag(x - m2.pos));
    }
    EXPECT_NEAR(farthest, 10.0, 1e-6);
    EXPECT_LT(distancetopath(m3.pos, path), 1e-6);
}
