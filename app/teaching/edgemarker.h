// Where the marker at the edge of the view goes while the test body is
// out of view: on the border of the free area of the window (inside the
// drawing area, clear of the panels), on the line from the window's
// centre towards the body, pointing at it. Pure maths on window
// coordinates (x to the right, y down, in pixels); the display draws it.
#pragma once

#include "app/scene/camera.h"

#include <glm/glm.hpp>
#include <optional>
#include <span>

namespace app {

// How far the marker's tip stays inside the window's edges and clear of
// the panels, in the text's size.
inline constexpr float markerinset = 0.6F;

struct EdgeMarker {
    float x = 0, y = 0; // the arrowhead's tip
    float angle = 0;    // the way it points: atan2(dy, dx) in window coordinates
};

// The marker for a body at `clip` (its position times the view and
// projection matrices) in a window of `width` × `height`, kept `inset`
// pixels inside the window's edges and the `panels`; nothing while the
// body is inside the window, or for a window too small to hold it or
// unusable input. A body behind the camera is out of view, its marker on
// the side it lies towards.
std::optional<EdgeMarker> edgemarker(const glm::vec4 &clip, float width, float height, float inset,
                                     std::span<const ScreenRect> panels);

} // namespace app
