#include "teaching_fixture.h"

#include "app/frame/sceneplaces.h"
#include "app/scene/scene.h"
#include "sim/bodies.h"

#include <cmath>
#include <glm/glm.hpp>

using namespace app;
using apptest::Teaching;

namespace {

// Where `p` falls in a 640 x 480 window, worked out here from the frame's
// camera by hand: the renderer's projection, x to the right and y down.
glm::vec2 byhand(const FrameView &v, const sim::Vec3 &p) {
    const glm::vec4 c =
        v.camera.projection(640.0 / 480.0) * v.view *
        glm::vec4(static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z), 1.0F);
    return {(c.x / c.w + 1.0F) * 320.0F, (1.0F - c.y / c.w) * 240.0F};
}

} // namespace

// The bodies where the camera shows them, each with the radius its edge
// falls at on the screen (the body's edge across the line of sight,
// projected by hand); the kick arrow only while it is shown, from the
// test body to its tip.
TEST_F(Teaching, BodiesAndArrowWhereTheCameraShowsThem) {
    FrameView v = frame();
    ScenePlaces places = sceneplaces(v);
    ASSERT_EQ(places.bodies.size(), 2U);
    EXPECT_TRUE(places.arrow.empty()) << "an arrow before any kick";
    const glm::mat4 &view = v.view;
    const sim::Vec3 across{view[0][0], view[1][0], view[2][0]}; // the camera's right
    for (const ScreenDisc &d : places.bodies) {
        const sim::Body &b = d.sphere == 1 ? sim::m2 : sim::m3;
        EXPECT_NEAR(glm::distance(d.at, byhand(v, b.pos)), 0.0F, 0.5F);
        const float edge = glm::distance(byhand(v, b.pos + across * b.radius), byhand(v, b.pos));
        EXPECT_NEAR(d.radius, std::max(edge, minsphereradius), 0.05F * edge + 0.5F);
    }
    EXPECT_NEAR(places.bodies[0].at.x, 320.0F, 2.0F) << "the central body is not in the middle";

    press("up");
    v = frame();
    places = sceneplaces(v);
    ASSERT_EQ(places.arrow.size(), 2U);
    EXPECT_NEAR(glm::distance(places.arrow[0], byhand(v, sim::m3.pos)), 0.0F, 0.5F);
    EXPECT_NEAR(glm::distance(places.arrow[1], byhand(v, pointer.pos + pointer.axis)), 0.0F, 0.5F);
    EXPECT_GT(glm::distance(places.arrow[0], places.arrow[1]), 10.0F);
}

// The predicted orbit sampled evenly, at most `orbitsamples` points, and
// only what is inside the window: zoomed in close, most of it is not, and
// the test body out of the window is left out.
TEST_F(Teaching, OrbitSampleKeepsWhatIsInTheWindow) {
    FrameView v = frame();
    ScenePlaces places = sceneplaces(v);
    ASSERT_EQ(places.orbit.size(), orbitsamples) << "the start orbit is all in view";
    EXPECT_NEAR(glm::distance(places.orbit[0], byhand(v, v.orbitpath[0])), 0.0F, 0.5F);
    EXPECT_NEAR(glm::distance(places.orbit[orbitsamples / 2],
                              byhand(v, v.orbitpath[v.orbitpath.size() / 2])),
                0.0F, 0.5F);
    scene.camera.zoom(0.05);
    v = frame();
    places = sceneplaces(v);
    EXPECT_LT(places.orbit.size(), orbitsamples / 2);
    for (const glm::vec2 &p : places.orbit) {
        EXPECT_TRUE(p.x >= 0 && p.x <= 640 && p.y >= 0 && p.y <= 480);
    }
    EXPECT_EQ(places.bodies.size(), 1U) << "the test body is outside the window";
    // Without the overlay there is no predicted orbit to sample.
    EXPECT_TRUE(sceneplaces(frame(false)).orbit.empty());
}

// The goal's circles are sampled only while the goals are shown.
TEST_F(Teaching, GoalCirclesWhileShown) {
    EXPECT_TRUE(sceneplaces(frame()).goals.empty());
    setview(View::goals, true);
    const ScenePlaces places = sceneplaces(frame());
    EXPECT_GT(places.goals.size(), 20U);
}
