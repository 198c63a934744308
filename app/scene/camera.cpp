#include "app/scene/camera.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace app {

namespace {

// Rotates v about the unit axis k by angle a (Rodrigues).
glm::dvec3 turn(const glm::dvec3 &v, const glm::dvec3 &k, double a) {
    const double c = std::cos(a);
    const double s = std::sin(a);
    return v * c + glm::cross(k, v) * s + k * glm::dot(k, v) * (1.0 - c);
}

// A sphere of radius r about the view's centre fills the view along its
// shorter side at range r / cos(halffov): the camera stands range /
// tan(halffov) away, and the sphere must lie inside its cone.
// A little more leaves a margin at the edges.
constexpr double fitmargin = 1.08;

} // namespace

double wholeorbitrange(const sim::OrbitElements &el, double offset, double openreach) {
    double reach = std::isfinite(openreach) && openreach > 0.0 ? openreach : sim::defaultpathradius;
    if (el.bound && std::isfinite(el.apoapsis) && el.apoapsis > 0.0) {
        reach = el.apoapsis;
    } else if (std::isfinite(el.distance) && el.distance > reach) {
        reach = el.distance;
    }
    if (std::isfinite(offset) && offset > 0.0) {
        reach += offset;
    }
    const double range = reach / std::cos(static_cast<double>(Camera::halffov)) * fitmargin;
    return std::clamp(range, Camera::minrange, Camera::maxrange);
}

void Camera::setrange(double range) {
    if (std::isfinite(range)) {
        range_ = std::clamp(range, minrange, maxrange);
    }
}

double Camera::distance() const {
    return range_ / std::tan(static_cast<double>(halffov));
}

void Camera::rotate(double yaw, double pitch) {
    if (!std::isfinite(yaw) || !std::isfinite(pitch)) {
        return;
    }
    const glm::dvec3 right = glm::normalize(glm::cross(forward_, up_));
    glm::dvec3 f = turn(forward_, up_, -yaw);
    glm::dvec3 u = up_;
    const glm::dvec3 r = turn(right, up_, -yaw);
    f = turn(f, r, pitch);
    u = turn(u, r, pitch);
    // Keep the frame orthonormal against rounding drift.
    forward_ = glm::normalize(f);
    up_ = glm::normalize(u - forward_ * glm::dot(u, forward_));
}

void Camera::zoom(double factor) {
    if (std::isfinite(factor) && factor > 0.0) {
        setrange(range_ * factor);
    }
}

glm::mat4 Camera::view() const {
    return glm::mat4(glm::lookAt(eye(), centre_, up_));
}

glm::mat4 Camera::projection(double aspect) const {
    if (!std::isfinite(aspect) || aspect <= 0.0) {
        aspect = 1.0;
    }
    // The field of view is fixed along the shorter side.
    double fovy = 2.0 * static_cast<double>(halffov);
    if (aspect < 1.0) {
        fovy = 2.0 * std::atan(std::tan(static_cast<double>(halffov)) / aspect);
    }
    const double d = distance();
    // Far enough to hold the far-off body 1000 units out in any direction.
    const double nearplane = d * 0.01;
    const double farplane = d + 4.0 * (1000.0 + range_);
    return glm::mat4(glm::perspective(fovy, aspect, nearplane, farplane));
}

} // namespace app
