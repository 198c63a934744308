// The 3D view: where the camera looks from, and how much of the scene it
// shows. Pure maths, no window: mouse input is mapped onto it elsewhere.
#pragma once

#include "sim/orbit.h"

#include <glm/glm.hpp>
#include <optional>
#include <span>
#include <vector>

namespace app {

class Camera {
  public:
    // Half of the field of view along the window's shorter side.
    static constexpr float halffov = 0.5235988F; // 30 degrees
    static constexpr double minrange = 0.05;
    static constexpr double maxrange = 1.0e6;

    // The view range: the visible half-extent along the window's shorter
    // side, at the view's centre.
    double range() const { return range_; }
    void setrange(double range);

    glm::dvec3 centre() const { return centre_; }
    // Unit vector from the camera towards the centre, and the screen's up.
    glm::dvec3 forward() const { return forward_; }
    glm::dvec3 up() const { return up_; }
    double distance() const;
    glm::dvec3 eye() const { return centre_ - forward_ * distance(); }

    // Orbit about the centre: `yaw` turns about the screen's vertical axis,
    // `pitch` about its horizontal axis (radians). The distance stays.
    void rotate(double yaw, double pitch);
    // Multiplies the range by `factor` (> 1 zooms out).
    void zoom(double factor);

    glm::mat4 view() const;
    // Aspect = width / height of the drawing area; degenerate sizes are
    // treated as square. It has no far plane: everything in front of the
    // camera has a depth below 1 - farmargin / 2 (in [0, 1]).
    glm::mat4 projection(double aspect) const;
    static constexpr double farmargin = 1.0e-6;

  private:
    glm::dvec3 centre_{0.0, 0.0, 0.0};
    glm::dvec3 forward_{0.0, 0.0, -1.0}; // looking from +z
    glm::dvec3 up_{0.0, 1.0, 0.0};
    double range_ = 10.0;
};

// A rectangle in window coordinates (x to the right, y down, in pixels).
struct ScreenRect {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// The part of the window the panels leave free, as the overlay last laid
// it out: the drawing area's size, a margin kept inside its edges and the
// panels' own, and the panels over it. Empty (width 0) until then.
struct FreeView {
    float width = 0, height = 0, inset = 0;
    std::vector<ScreenRect> panels;
};

// How far from the window's centre, along the unit direction `dir`, the
// free view reaches: to `inset` inside the window's edges, but no farther
// than the first panel in the way (grown by `inset`; one over the centre
// itself cannot be avoided and is passed over). Zero for an empty view.
float freereach(const FreeView &free, glm::vec2 dir);

// The least range at which every one of `points` (scene coordinates) lies
// in the free view as `camera` sees it, from its direction and about its
// centre; nothing for an empty view or no usable point. Whole orbit's fit.
std::optional<double> fitrange(const Camera &camera, std::span<const sim::Vec3> points,
                               const FreeView &free);

// The view range that shows the whole of orbit `el` from any viewing
// direction: its apoapsis for a closed orbit, else `openreach` or the
// body's distance if that is farther, widened by `offset` (how far the
// orbit's centre lies from the view's) and a margin, within the camera's
// limits. Anything unusable gives the open orbit's range.
double wholeorbitrange(const sim::OrbitElements &el, double offset = 0.0,
                       double openreach = sim::defaultpathradius);

} // namespace app
