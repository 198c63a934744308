// The 3D view: where the camera looks from, and how much of the scene it
// shows. Pure maths, no window: mouse input is mapped onto it elsewhere.
#pragma once

#include "sim/orbit.h"

#include <glm/glm.hpp>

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
    // treated as square.
    glm::mat4 projection(double aspect) const;

  private:
    glm::dvec3 centre_{0.0, 0.0, 0.0};
    glm::dvec3 forward_{0.0, 0.0, -1.0}; // looking from +z
    glm::dvec3 up_{0.0, 1.0, 0.0};
    double range_ = 10.0;
};

// The view range that shows the whole of orbit `el` from any viewing
// direction: its apoapsis for a closed orbit, else `openreach` or the
// body's distance if that is farther, widened by `offset` (how far the
// orbit's centre lies from the view's) and a margin, within the camera's
// limits. Anything unusable gives the open orbit's range.
double wholeorbitrange(const sim::OrbitElements &el, double offset = 0.0,
                       double openreach = sim::defaultpathradius);

} // namespace app
