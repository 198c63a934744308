#include "app/camera.h"

#include <cmath>
#include <glm/glm.hpp>
#include <gtest/gtest.h>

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
