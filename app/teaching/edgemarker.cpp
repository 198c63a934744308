#include "app/teaching/edgemarker.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace app {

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
    // Out to the border of the free view.
    const float t = freereach(FreeView{width, height, inset, {panels.begin(), panels.end()}}, dir);
    const glm::vec2 tip = centre + dir * t;
    return EdgeMarker{tip.x, tip.y, std::atan2(dir.y, dir.x)};
}

} // namespace app
