// Where a point of the scene falls in the window, as the camera's view and
// projection place it: the anchors of the labels at periapsis and apoapsis,
// the kick previews' keys and the way a label goes out from the central
// body. Pure maths on window coordinates (x to the right, y down, in
// pixels); the display draws there.
#pragma once

#include "sim/vec3.h"

#include <glm/glm.hpp>
#include <optional>

namespace app {

// Where `p` (scene coordinates) falls in the plane of a window of `size`,
// inside the window or not, if in front of the camera; `viewproj` is the
// projection times the view.
std::optional<glm::vec2> projected(const glm::mat4 &viewproj, const sim::Vec3 &p, glm::vec2 size);

// The same, only where it falls inside the window (its edges included).
std::optional<glm::vec2> inwindow(const glm::mat4 &viewproj, const sim::Vec3 &p, glm::vec2 size);

// The unit way out from `centre` to `at`: where the label of an apsis at
// `at` goes, clear of the orbit, the central body at `centre` and a kick's
// arrow along the orbit. To the right where the two fall together or
// `centre` is not in the window's plane.
glm::vec2 wayout(const std::optional<glm::vec2> &centre, glm::vec2 at);

} // namespace app
