#include "app/scene/camera.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <limits>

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

namespace {

// Where the ray from `from` along `dir` enters `r`, as a multiple of `dir`;
// infinite if it never does.
float entry(glm::vec2 from, glm::vec2 dir, const ScreenRect &r) {
    float near = -std::numeric_limits<float>::infinity();
    float far = std::numeric_limits<float>::infinity();
    const float lo[2] = {r.x0, r.y0}, hi[2] = {r.x1, r.y1};
    for (int axis = 0; axis < 2; ++axis) {
        if (dir[axis] == 0.0F) {
            if (from[axis] <= lo[axis] || from[axis] >= hi[axis]) {
                return std::numeric_limits<float>::infinity();
            }
            continue;
        }
        const float t0 = (lo[axis] - from[axis]) / dir[axis];
        const float t1 = (hi[axis] - from[axis]) / dir[axis];
        near = std::max(near, std::min(t0, t1));
        far = std::min(far, std::max(t0, t1));
    }
    return near < far ? near : std::numeric_limits<float>::infinity();
}

} // namespace

float freereach(const FreeView &free, glm::vec2 dir) {
    const glm::vec2 centre{free.width * 0.5F, free.height * 0.5F};
    if (!(centre.x > free.inset && centre.y > free.inset)) {
        return 0.0F;
    }
    float t = std::numeric_limits<float>::infinity();
    for (int axis = 0; axis < 2; ++axis) {
        if (dir[axis] != 0.0F) {
            t = std::min(t, (centre[axis] - free.inset) / std::abs(dir[axis]));
        }
    }
    for (const ScreenRect &p : free.panels) {
        const ScreenRect grown{p.x0 - free.inset, p.y0 - free.inset, p.x1 + free.inset,
                               p.y1 + free.inset};
        const float at = entry(centre, dir, grown);
        if (at > 0.0F && at < t) {
            t = at;
        }
    }
    return std::isfinite(t) ? t : 0.0F;
}

// Whole orbit keeps the points this share of the way to the free view's
// border: room for the apsides' labels and the bodies' dots beyond them.
constexpr float fitshare = 0.88F;

std::optional<double> fitrange(const Camera &camera, std::span<const sim::Vec3> points,
                               const FreeView &free) {
    const double shorter = std::min(free.width, free.height);
    if (!(shorter > 2.0 * free.inset)) {
        return std::nullopt;
    }
    const double tanhalf = std::tan(static_cast<double>(Camera::halffov));
    const double focal = shorter * 0.5 / tanhalf; // pixels at unit depth
    const glm::dvec3 forward = camera.forward(), up = camera.up();
    const glm::dvec3 right = glm::normalize(glm::cross(forward, up));
    struct Offset {
        double across, upward, along;
    };
    std::vector<Offset> offsets;
    for (const sim::Vec3 &p : points) {
        const glm::dvec3 d = glm::dvec3{p.x, p.y, p.z} - camera.centre();
        if (std::isfinite(d.x) && std::isfinite(d.y) && std::isfinite(d.z)) {
            offsets.push_back({glm::dot(d, right), glm::dot(d, up), glm::dot(d, forward)});
        }
    }
    if (offsets.empty()) {
        return std::nullopt;
    }
    const auto fits = [&](double range) {
        const double distance = range / tanhalf;
        for (const Offset &o : offsets) {
            const double depth = distance + o.along;
            if (depth <= 0.0) {
                return false;
            }
            const glm::vec2 at{static_cast<float>(focal * o.across / depth),
                               static_cast<float>(-focal * o.upward / depth)};
            const float length = glm::length(at);
            if (length > 0.0F && length > fitshare * freereach(free, at / length)) {
                return false;
            }
        }
        return true;
    };
    // The farther the camera, the nearer the middle every point: the least
    // range that fits, by halving in ratio.
    double lo = Camera::minrange, hi = Camera::maxrange;
    if (!fits(hi)) {
        return hi;
    }
    for (int i = 0; i < 60 && hi / lo > 1.0001; ++i) {
        const double mid = std::sqrt(lo * hi);
        (fits(mid) ? hi : lo) = mid;
    }
    return hi;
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
    // No far plane: whatever is in front of the camera, at any distance
    // (a body escaping thousands of units out behind the view's centre),
    // lies inside the depth range, short of its far end by `farmargin`
    // so that 24 bits of depth still tell it from the cleared background.
    // The depth's precision comes from the near plane, as with a far one.
    const double nearplane = distance() * 0.01;
    return glm::mat4(glm::tweakedInfinitePerspective(fovy, aspect, nearplane, farmargin));
}

} // namespace app
