// Where the scene's things fall in the window, as the frame's camera shows
// them in its drawing area: each body's centre and drawn radius, a sample
// of the predicted orbit, the kick arrow's tail and tip, and points of the
// goal's circles. Pure: worked out from the frame's values alone, the way
// the renderer projects them (camera.h), for the tests' record of what is
// drawn where (app/display/layoutrecord.h); nothing is drawn from it.
// In the drawing area's pixels, x to the right and y down; only what lies
// in front of the camera and inside the window is kept.
#pragma once

#include <cstddef>
#include <glm/glm.hpp>
#include <vector>

namespace app {

struct FrameView;

// A body as drawn: which sphere's (its place in the frame's bodies: 1
// the central body, 2 the test body), its centre and its radius on the
// screen.
struct ScreenDisc {
    std::size_t sphere = 0;
    glm::vec2 at{0.0F};
    float radius = 0.0F;
};

struct ScenePlaces {
    // The central body and the test body, as drawn (not the third body,
    // parked far out), in the spheres' order.
    std::vector<ScreenDisc> bodies;
    // The predicted orbit's points, at most `orbitsamples` of them, evenly
    // along its path.
    std::vector<glm::vec2> orbit;
    // The kick arrow's tail, then its tip, while it is shown (each where
    // it is in the window).
    std::vector<glm::vec2> arrow;
    // A point at the start of each dash of the goal's circles, while shown.
    std::vector<glm::vec2> goals;
};

inline constexpr std::size_t orbitsamples = 64;

ScenePlaces sceneplaces(const FrameView &frame);

} // namespace app
