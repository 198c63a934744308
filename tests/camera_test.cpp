#include "app/scene/camera.h"

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

using app::Camera;

namespace {

glm::dvec3 ndc(const Camera &cam, double aspect, glm::dvec3 p) {
    const glm::dvec4 c =
        glm::dmat4(cam.projection(aspect)) * glm::dmat4(cam.view()) * glm::dvec4(p, 1.0);
    return glm::dvec3(c) / c.w;
}

} // namespace

TEST(CameraTest, RangeIsTheHalfExtentAlongTheShorterSide) {
    struct Case {
        double aspect;
        double range;
    };
    for (const Case c : {Case{1280.0 / 1080.0, 40.0}, Case{0.5, 40.0}, Case{1.0, 3.0}}) {
        SCOPED_TRACE(c.aspect);
        Camera cam;
        cam.setrange(c.range);
        if (c.aspect >= 1.0) {
            EXPECT_NEAR(ndc(cam, c.aspect, {0, c.range, 0}).y, 1.0, 1e-5);
        } else {
            EXPECT_NEAR(ndc(cam, c.aspect, {c.range, 0, 0}).x, 1.0, 1e-5);
        }
    }
}

TEST(CameraTest, StartsLookingFromPlusZWithYUp) {
    Camera cam;
    cam.setrange(40.0);
    const double aspect = 1280.0 / 1080.0;
    // Counter-clockwise seen from +z: +x to the right, +y up on screen.
    EXPECT_GT(ndc(cam, aspect, {10, 0, 0}).x, 0.2);
    EXPECT_GT(ndc(cam, aspect, {0, 10, 0}).y, 0.2);
    EXPECT_NEAR(ndc(cam, aspect, {0, 0, 0}).x, 0.0, 1e-9);
    // The far-off body 1000 units out is still inside the depth range.
    const glm::dvec3 far = ndc(cam, aspect, {0, 0, -1000});
    EXPECT_LT(far.z, 1.0);
}

TEST(CameraTest, RotationKeepsTheDistanceAndAnOrthonormalFrame) {
    Camera cam;
    cam.setrange(40.0);
    const double d = glm::length(cam.eye() - cam.centre());
    for (int i = 0; i < 1000; ++i) {
        cam.rotate(0.013 * i, -0.021 * (i % 7));
    }
    EXPECT_NEAR(glm::length(cam.eye() - cam.centre()), d, 1e-9);
    EXPECT_NEAR(glm::length(cam.forward()), 1.0, 1e-12);
    EXPECT_NEAR(glm::length(cam.up()), 1.0, 1e-12);
    EXPECT_NEAR(glm::dot(cam.forward(), cam.up()), 0.0, 1e-12);

    Camera turned;
    turned.rotate(M_PI / 2, 0.0); // a quarter turn about the vertical
    EXPECT_NEAR(std::abs(turned.forward().x), 1.0, 1e-12);
    EXPECT_NEAR(turned.up().y, 1.0, 1e-12);
}

TEST(CameraTest, ZoomScalesTheRangeAndRejectsNonsense) {
    Camera cam;
    cam.setrange(40.0);
    cam.zoom(2.0);
    EXPECT_DOUBLE_EQ(cam.range(), 80.0);
    for (double bad : {0.0, -1.0, std::nan(""), HUGE_VAL}) {
        cam.zoom(bad);
        EXPECT_DOUBLE_EQ(cam.range(), 80.0);
    }
    cam.rotate(std::nan(""), 0.1);
    EXPECT_FALSE(std::isnan(cam.forward().x));
    cam.zoom(1e-30);
    EXPECT_GE(cam.range(), Camera::minrange);
    // A degenerate drawing area gives a usable projection.
    EXPECT_FALSE(std::isnan(cam.projection(0.0)[0][0]));
}

// Whole orbit: from every viewing direction, the predicted orbit and the
// body fit the view (along its shorter side, the tighter one), with
// little room to spare.
TEST(CameraTest, WholeOrbitRangeFitsTheOrbitFromAnyDirection) {
    struct Case {
        std::string what;
        sim::Vec3 centre; // of the orbit; the view looks at the origin
        sim::Vec3 pos, vel;
        double mu;
    };
    const double mu = 1000.0;
    const std::vector<Case> cases{
        {"the start circle", {}, {10, 0, 0}, {0, 10, 0}, mu},
        {"two prograde kicks", {}, {10, 0, 0}, {0, 14, 0}, mu},
        {"an ellipse out of the plane", {}, {10, 0, 0}, {0, 8.4, 8.4}, mu},
        {"an ellipse, its centre off the view's", {6, -3, 0}, {0, 12, 0}, {-11, 0, 0}, mu},
        {"nearly a parabola", {}, {10, 0, 0}, {0, std::sqrt(200.0) * 0.99999, 0}, mu},
        {"an open orbit", {}, {10, 0, 0}, {0, 20, 0}, mu},
        {"an open orbit, the body beyond its reach", {}, {600, 0, 0}, {3, 5, 0}, mu},
        {"falling straight in", {}, {50, 0, 0}, {-1, 0, 0}, mu},
        {"unusable", {}, {10, 0, 0}, {0, 10, 0}, 0.0},
    };
    struct Direction {
        double yaw, pitch;
    };
    const Direction directions[] = {{0, 0}, {0.7, 0.4}, {0, 1.5}, {2.0, -1.0}};
    const double aspect = 1280.0 / 1080.0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const sim::OrbitElements el = sim::orbitelements(c.pos, c.vel, c.mu);
        std::vector<sim::Vec3> points = sim::orbitpath(el, c.centre);
        points.push_back(c.centre + c.pos);
        double reach = 0.0;
        for (const sim::Vec3 &p : points) {
            reach = std::max(reach, sim::mag(p - c.centre));
        }
        reach += sim::mag(c.centre);
        const double range = app::wholeorbitrange(el, sim::mag(c.centre));
        EXPECT_LE(range, std::max(1.3 * reach, 1.3 * sim::defaultpathradius));
        if (el.bound) {
            EXPECT_LE(range, 1.3 * reach) << "more room than the orbit needs";
        }
        for (const Direction &d : directions) {
            Camera cam;
            cam.rotate(d.yaw, d.pitch);
            cam.setrange(range);
            double widest = 0.0;
            for (const sim::Vec3 &p : points) {
                const glm::dvec3 at = ndc(cam, aspect, {p.x, p.y, p.z});
                widest = std::max({widest, std::abs(at.x), std::abs(at.y)});
            }
            EXPECT_LE(widest, 1.0) << "yaw " << d.yaw << ", pitch " << d.pitch;
        }
    }
}

TEST(CameraTest, WholeOrbitRangeForAnOpenOrbitIsItsFixedReach) {
    const sim::OrbitElements open = sim::orbitelements({10, 0, 0}, {0, 20, 0}, 1000.0);
    const double r400 = app::wholeorbitrange(open);
    EXPECT_EQ(app::wholeorbitrange(open, std::nan("")), r400);
    EXPECT_EQ(app::wholeorbitrange(open, -5.0), r400);
    EXPECT_EQ(app::wholeorbitrange(open, 0.0, std::nan("")), r400);
    EXPECT_NEAR(app::wholeorbitrange(open, 0.0, 100.0) * 4.0, r400, 1e-9);
    sim::OrbitElements nonsense;
    nonsense.bound = true;
    nonsense.apoapsis = std::nan("");
    nonsense.distance = HUGE_VAL;
    EXPECT_EQ(app::wholeorbitrange(nonsense), r400);
}

namespace {

// Where a point of the scene shows in a window of `w` × `h`, in window
// coordinates, through the camera's own matrices.
glm::vec2 onscreen(const Camera &c, const sim::Vec3 &p, float w, float h) {
    const glm::vec4 clip =
        c.projection(w / h) * c.view() *
        glm::vec4(static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z), 1.0F);
    return {(clip.x / clip.w + 1.0F) * 0.5F * w, (1.0F - clip.y / clip.w) * 0.5F * h};
}

} // namespace

// Whole orbit's fit into the part of the window the panels leave free:
// at the range found, every point lies inside the window and outside every
// panel, and a little closer one of them does not; a panel in the way asks
// for more range than none, from whichever side the points are seen.
TEST(CameraTest, FitRangeKeepsThePointsInTheFreePartOfTheWindow) {
    const app::ScreenRect tools{990, 100, 1280, 860}, readout{0, 0, 340, 370},
        legend{60, 1010, 1220, 1080};
    const app::FreeView free{1280, 1080, 12, {tools, readout, legend}};
    const app::FreeView bare{1280, 1080, 12, {}};
    const std::vector<sim::Vec3> ellipse = [] {
        std::vector<sim::Vec3> pts;
        for (int i = 0; i < 64; ++i) {
            const double a = 2.0 * 3.14159265358979 * i / 64;
            pts.push_back({-240.0 + 250.0 * std::cos(a), 70.0 * std::sin(a), 0.0});
        }
        return pts;
    }();
    struct Case {
        const char *what;
        double yaw; // the view turned about the screen's vertical first
    };
    for (const Case &c : {Case{"from the front", 0.0}, Case{"from behind", 3.14159265358979},
                          Case{"from the side, tilted", 1.2}}) {
        SCOPED_TRACE(c.what);
        Camera cam;
        cam.rotate(c.yaw, c.yaw == 1.2 ? 0.4 : 0.0);
        const std::optional<double> range = app::fitrange(cam, ellipse, free);
        const std::optional<double> wide = app::fitrange(cam, ellipse, bare);
        ASSERT_TRUE(range && wide);
        EXPECT_GE(*range, *wide);
        const auto inside = [&](double r) {
            cam.setrange(r);
            for (const sim::Vec3 &p : ellipse) {
                const glm::vec2 s = onscreen(cam, p, 1280, 1080);
                if (s.x < 12 || s.y < 12 || s.x > 1268 || s.y > 1068) {
                    return false;
                }
                for (const app::ScreenRect &q : free.panels) {
                    if (s.x > q.x0 && s.x < q.x1 && s.y > q.y0 && s.y < q.y1) {
                        return false;
                    }
                }
            }
            return true;
        };
        EXPECT_TRUE(inside(*range));
        EXPECT_FALSE(inside(*range * 0.8)) << "the fit is far looser than it needs";
    }
    // Seen from behind, the far end lies towards the tools' panel: it asks
    // for more than the open window would.
    Camera behind;
    behind.rotate(3.14159265358979, 0.0);
    EXPECT_GT(*app::fitrange(behind, ellipse, free), *app::fitrange(behind, ellipse, bare) * 1.3);
    // Nothing to fit into, or nothing to fit: no range.
    EXPECT_FALSE(app::fitrange(behind, ellipse, app::FreeView{}));
    EXPECT_FALSE(app::fitrange(behind, std::vector<sim::Vec3>{}, free));
}

// A body at any distance in front of the camera lies inside the depth
// range, clear of its far end, from the start view and turned, zoomed in
// and out: a body escaping far behind the view's centre is still drawn
// (and so neither lost nor given a marker).
TEST(CameraTest, ABodyAtAnyDistanceInFrontLiesInsideTheDepthRange) {
    const double quarter = std::acos(0.0);
    for (const double range : {Camera::minrange, 40.0, 2000.0, Camera::maxrange}) {
        for (const double pitch : {0.0, quarter}) {
            Camera cam;
            cam.setrange(range);
            cam.rotate(0.0, pitch);
            for (const double distance : {10.0, 3560.0, 5930.0, 1.0e6, 1.0e12}) {
                // Straight ahead, beyond the view's centre.
                const glm::dvec3 p = cam.centre() + cam.forward() * distance;
                const glm::dvec3 at = ndc(cam, 1280.0 / 1080.0, p);
                const double depth = 0.5 * at.z + 0.5;
                EXPECT_LT(depth, 1.0 - 0.5 * Camera::farmargin * 0.9)
                    << "range " << range << ", pitch " << pitch << ", " << distance << " out";
                EXPECT_GT(depth, 0.0) << "range " << range << ", " << distance << " out";
                // In float, as the GPU has it, and in 24 bits of depth.
                const glm::vec4 c =
                    cam.projection(1280.0 / 1080.0) * cam.view() * glm::vec4(glm::vec3(p), 1.0F);
                EXPECT_LT(std::ldexp(0.5F * c.z / c.w + 0.5F, 24), std::ldexp(1.0, 24) - 1.0)
                    << "range " << range << ", " << distance << " out, in float";
            }
        }
    }
}
