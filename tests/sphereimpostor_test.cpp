#include "app/display/render/sphereimpostor.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

using app::display::impostorfits;
using app::display::impostorhalfside;

// Every ray from the eye that touches the sphere crosses the plane of its
// square, through the centre and across the line of sight, inside the
// square: the traced outline is never cut off.
TEST(SphereImpostor, SquareHoldsTheWholeOutline) {
    for (const float d : {2.05F, 3.0F, 10.0F, 1000.0F}) {
        const float r = 1.0F;
        const float halfside = impostorhalfside(d, r);
        // The touching rays make the angle asin(r / d) with the line of
        // sight; they cross the plane at d tan(angle) from the centre, in
        // every direction round it, so also along the square's diagonal.
        const float reach = d * std::tan(std::asin(r / d));
        EXPECT_GE(halfside, reach) << "d = " << d;
        EXPECT_LE(halfside, 1.02F * reach) << "d = " << d; // not much larger
    }
}

TEST(SphereImpostor, TracedOnlyWellInFrontOfTheEye) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        glm::vec3 centre;
        float radius;
        bool fits;
    };
    const Case cases[] = {
        {{0.0F, 0.0F, -80.0F}, 1.0F, true},   // ahead, far off
        {{30.0F, 20.0F, -80.0F}, 1.0F, true}, // off to the side
        {{0.0F, 0.0F, -1.5F}, 1.0F, false},   // the eye almost touching it
        {{0.0F, 0.0F, -0.5F}, 1.0F, false},   // the eye inside it
        {{0.0F, 0.0F, 80.0F}, 1.0F, false},   // behind the eye
        {{80.0F, 0.0F, -0.5F}, 1.0F, false},  // beside the eye, square through the near plane
        {{0.0F, 0.0F, -2.5F}, 1.0F, false},   // square too near the near plane (1)
        {{0.0F, 0.0F, -80.0F}, 0.0F, false},  // no size
        {{0.0F, 0.0F, -80.0F}, nan, false},   {{0.0F, 0.0F, -inf}, 1.0F, false},
        {{nan, 0.0F, -80.0F}, 1.0F, false},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(impostorfits(c.centre, c.radius, 1.0F), c.fits)
            << c.centre.x << " " << c.centre.y << " " << c.centre.z << " r " << c.radius;
    }
}

} // namespace
