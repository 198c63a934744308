#include "app/teaching/edgemarker.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace app {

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

std::optional<EdgeMarker> edgemarker(const glm::vec4 &clip, float width, float height, float inset,
                                     std::span<const ScreenRect> panels) {
    const bool usable = std::isfinite(clip.x) && std::isfinite(clip.y) && std::isfinite(clip.w) &&
                        std::isfinite(width) && std::isfinite(height) && std::isfinite(inset) &&
                        inset >= 0.0F;
    if (!usable || width <= 2.0F * inset || height <= 2.0F * inset) {
        return std::nullopt;
    }
    const glm::vec2 centre{width * 0.5F, height * 0.5F};
    // From the centre towards the body, on the screen.
    glm::vec2 dir{clip.x * centre.x, -clip.y * centre.y};
    if (clip.w > 0.0F) {
        dir /= clip.w;
        if (std::abs(dir.x) <= centre.x && std::abs(dir.y) <= centre.y) {
            return std::nullopt; // in view
        }
    } else if (dir == glm::vec2{0.0F}) {
        dir = {0.0F, 1.0F}; // straight behind the camera: any side will do
    }
    if (!std::isfinite(dir.x) || !std::isfinite(dir.y)) {
        return std::nullopt;
    }
    dir = glm::normalize(dir);
    // Out to the border `inset` inside the window's edges...
    float t = std::numeric_limits<float>::infinity();
    for (int axis = 0; axis < 2; ++axis) {
        if (dir[axis] != 0.0F) {
            t = std::min(t, (centre[axis] - inset) / std::abs(dir[axis]));
        }
    }
    // ...but no farther than the first panel in the way (one over the
    // centre itself cannot be avoided and is passed over).
    for (const ScreenRect &p : panels) {
        const ScreenRect grown{p.x0 - inset, p.y0 - inset, p.x1 + inset, p.y1 + inset};
        const float at = entry(centre, dir, grown);
        if (at > 0.0F && at < t) {
            t = at;
        }
    }
    const glm::vec2 tip = centre + dir * t;
    return EdgeMarker{tip.x, tip.y, std::atan2(dir.y, dir.x)};
}

} // namespace app
