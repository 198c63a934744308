#include "app/frame/sceneplaces.h"

#include "app/frame/frameview.h"
#include "app/scene/scene.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace app {

namespace {

struct Projection {
    glm::mat4 viewproj;
    float width, height;

    // Where `p` falls in the window, if in front of the camera and inside.
    std::optional<glm::vec2> place(const sim::Vec3 &p) const {
        const glm::vec4 c = viewproj * glm::vec4(static_cast<float>(p.x), static_cast<float>(p.y),
                                                 static_cast<float>(p.z), 1.0F);
        if (!(c.w > 0.0F)) {
            return std::nullopt;
        }
        const glm::vec2 at{(c.x / c.w * 0.5F + 0.5F) * width, (0.5F - c.y / c.w * 0.5F) * height};
        if (!std::isfinite(at.x) || !std::isfinite(at.y) || at.x < 0.0F || at.y < 0.0F ||
            at.x > width || at.y > height) {
            return std::nullopt;
        }
        return at;
    }
};

} // namespace

ScenePlaces sceneplaces(const FrameView &frame) {
    ScenePlaces out;
    if (frame.width <= 0 || frame.height <= 0) {
        return out;
    }
    const float aspect = static_cast<float>(frame.width) / static_cast<float>(frame.height);
    const Projection proj{frame.camera.projection(static_cast<double>(aspect)) * frame.view,
                          static_cast<float>(frame.width), static_cast<float>(frame.height)};

    // A sphere's radius on the screen as the renderer draws it: the half
    // height the view spans at its depth maps to half the drawing area's
    // height, and it is never drawn smaller than `minsphereradius` pixels.
    const float halfheight = std::tan(Camera::halffov) * std::max(1.0F, 1.0F / aspect);
    for (std::size_t i = 0; i < frame.bodies.size(); ++i) {
        // The bodies are m1, m2, m3 in the spheres' order: the first, the
        // third body parked far out, is not one the demo shows.
        const SceneShown::Body &b = frame.bodies[i];
        if (i == 0 || !b.shown || !(b.radius > 0.0)) {
            continue;
        }
        const std::optional<glm::vec2> at = proj.place(b.pos);
        const glm::vec4 eye =
            frame.view * glm::vec4(static_cast<float>(b.pos.x), static_cast<float>(b.pos.y),
                                   static_cast<float>(b.pos.z), 1.0F);
        const float depth = -eye.z;
        if (at && depth > 0.0F) {
            const float r = static_cast<float>(b.radius) / (depth * halfheight) * 0.5F *
                            static_cast<float>(frame.height);
            out.bodies.push_back({i, *at, std::max(r, minsphereradius)});
        }
    }

    const std::vector<sim::Vec3> &path = frame.orbitpath;
    const std::size_t n = std::min(path.size(), orbitsamples);
    for (std::size_t i = 0; i < n; ++i) {
        if (const auto at = proj.place(path[i * path.size() / n])) {
            out.orbit.push_back(*at);
        }
    }

    if (!(frame.pointer.pos == pointerpark)) {
        for (const sim::Vec3 &p : {frame.pointer.pos, frame.pointer.pos + frame.pointer.axis}) {
            if (const auto at = proj.place(p)) {
                out.arrow.push_back(*at);
            }
        }
    }

    for (const GoalRingDashes &ring : frame.goalringdashes) {
        for (const std::vector<sim::Vec3> &dash : ring.dashes) {
            if (!dash.empty()) {
                if (const auto at = proj.place(dash.front())) {
                    out.goals.push_back(*at);
                }
            }
        }
    }
    return out;
}

} // namespace app
