/*
 * Maps scene points to window pixels, with inwindow narrowing the result of projected to the
 * window's bounds, and derives from two such positions the direction a label takes.
 */
#include "app/teaching/windowpoint.h"

#include <cmath>

namespace app {

std::optional<glm::vec2> projected(const glm::mat4 &viewproj, const sim::Vec3 &p, glm::vec2 size) {
    const glm::vec4 c = viewproj * glm::vec4(static_cast<float>(p.x), static_cast<float>(p.y),
                                             static_cast<float>(p.z), 1.0F);
    // Tested before the divide, since a negative w would mirror a point behind the camera into
    // view.
    if (!(c.w > 0.0F)) {
        return std::nullopt;
    }
    // Clip y points up and window y down, so y / w = 1 lands at 0.
    const glm::vec2 at{(c.x / c.w * 0.5F + 0.5F) * size.x, (0.5F - c.y / c.w * 0.5F) * size.y};
    if (!std::isfinite(at.x) || !std::isfinite(at.y)) {
        return std::nullopt;
    }
    return at;
}

std::optional<glm::vec2> inwindow(const glm::mat4 &viewproj, const sim::Vec3 &p, glm::vec2 size) {
    const std::optional<glm::vec2> at = projected(viewproj, p, size);
    if (!at || at->x < 0 || at->y < 0 || at->x > size.x || at->y > size.y) {
        return std::nullopt;
    }
    return at;
}

glm::vec2 wayout(const std::optional<glm::vec2> &centre, glm::vec2 at) {
    if (!centre) {
        return {1.0F, 0.0F};
    }
    const glm::vec2 d{at.x - centre->x, at.y - centre->y};
    const float length = std::hypot(d.x, d.y);
    // Within half a pixel the direction would be arbitrary.
    return length > 0.5F ? glm::vec2{d.x / length, d.y / length} : glm::vec2{1.0F, 0.0F};
}

} // namespace app
