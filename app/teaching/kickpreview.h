// What each kick would do: the orbit of the test body about the central
// body if the kick were made now, for each of the four kicks. delta_v comes
// from kickdelta, the function keyInput kicks with, so the preview always
// shows the orbit the kick leads to.
#pragma once

#include "app/controls/keys.h"
#include "sim/bodies.h"
#include "sim/orbit.h"
#include "sim/vec3.h"

#include <array>
#include <string>
#include <vector>

namespace app {

struct KickPreview {
    const char *key = "";     // the kick's key name (see keys.h)
    bool valid = false;       // false when the kick has no defined direction
    sim::Vec3 delta_v;        // zero when not valid
    sim::OrbitElements orbit; // of m3 with m3.vel + delta_v about m2
};

// The kicks in the order of the table in keys.h.
std::array<KickPreview, kicks.size()> kickpreviews(const sim::Body &m2, const sim::Body &m3);

// The previews with the conics to draw, in scene coordinates (see
// sim::orbitpath), and where to put each one's key label: the point of the
// path farthest from the test body (where every preview starts) among those
// within `labelradius` of the central body (the current position when no
// point is).
struct KickPreviewPath {
    KickPreview preview;
    std::vector<sim::Vec3> points; // empty when not valid
    sim::Vec3 label;
};

inline constexpr double previewlabelradius = 30.0;

// Each kick's orbit is dashed its own way, in the order of the kicks
// (keys.h), so that they differ by more than their labels even where their
// colour is one: on, off, on, off, in units of `previewdashunit` of the
// view's range. Up long dashes, Down short ones, Left dash and dot, Right
// dots; the predicted orbit is solid.
inline constexpr std::array<std::array<float, 4>, 4> previewdashes{{
    {4.0F, 2.0F, 4.0F, 2.0F},
    {1.5F, 1.5F, 1.5F, 1.5F},
    {4.0F, 1.5F, 0.8F, 1.5F},
    {0.6F, 1.4F, 0.6F, 1.4F},
}};
inline constexpr double previewdashunit = 0.02;

// Fills `out` for the current m2 and m3, reusing its storage; worked out
// afresh every frame so the previews follow the body.
void kickpreviewpaths(const sim::Body &m2, const sim::Body &m3,
                      std::array<KickPreviewPath, kicks.size()> &out,
                      double maxradius = sim::defaultpathradius,
                      double labelradius = previewlabelradius);

} // namespace app
