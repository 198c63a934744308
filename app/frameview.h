// What one frame shows, taken from the program's objects once a frame. The
// renderer and the overlay draw from it and read nothing program-wide.
#pragma once

#include "camera.h"
#include "display_objects.h"
#include "kickpreview.h"
#include "lesson.h"
#include "palette.h"
#include "panelcontrols.h"
#include "sim/bodies.h"
#include "sim/orbit.h"
#include "timecontrol.h"

#include <array>

namespace app {

struct FrameView {
    int width = 0, height = 0; // of the drawing area, in pixels
    const Camera *camera = nullptr;
    // The spheres' bodies in drawing order (m1, m2, m3); null: no sphere.
    std::array<const sim::Body *, 3> spheres{};
    const sim::Body *central = nullptr; // m2
    const sim::Body *test = nullptr;    // m3
    const Trail *trail = nullptr;
    const Arrow *pointer = nullptr;
    bool frozen = false;
    // The test body's two-body orbit about the central body (meaningless
    // while the pair is frozen).
    sim::OrbitElements orbit{};
    // The time controls and the previews' switch, as they stand.
    bool paused = false;
    Speed speed = Speed::full;
    bool previewkicks = false;
    // The teaching views (views.h), and the last kick's velocity triangle
    // (null before any kick and after a reset).
    bool showvectors = false;
    bool showenergy = false;
    const KickTriangle *triangle = nullptr;
    Theme theme = Theme::dark;
    bool overlay = false; // the teaching overlay is shown
    // The orbits the four kicks would give; null while they are not shown
    // (switched off, the overlay hidden or the pair frozen).
    const std::array<KickPreviewPath, 4> *previews = nullptr;
};

// Whether control `c` of the panel's table shows as on in `frame`: Pause
// while time stands still, the speed chosen, a view or the projector theme
// switched on. The commands' buttons and Step are never on.
bool controlon(const FrameView &frame, const PanelControl &c);

// The frame as the program's objects stand now. `previews` holds the kick
// previews' orbits, worked out afresh here while they are shown.
FrameView takeframe(int width, int height, bool overlay, std::array<KickPreviewPath, 4> &previews);

} // namespace app
