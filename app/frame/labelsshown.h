// The overlay's labels that the camera places, worked out once a frame by
// takeframe (frameview.h): the labels at periapsis and apoapsis, the escape
// banner and the marker at the edge of the view, placed in the window as
// the overlay last laid it out. The overlay draws them as they stand here
// and lays itself out afresh when they change (overlayredraw.h).
#pragma once

#include "app/scene/camera.h"
#include "app/teaching/edgemarker.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <glm/glm.hpp>
#include <optional>
#include <vector>

namespace app {

struct FrameView;

// The overlay as Dear ImGui last laid it out, which the overlay hands to
// the next frame: its window's size and text size (0 before the first
// layout), the panels and the legend (the edge marker keeps clear of
// them), the banner over the scene (the collision's or the escape's, none
// most of the time) and the legend's top edge.
struct OverlayLayout {
    float width = 0, height = 0, fontsize = 0;
    std::vector<ScreenRect> panels;
    std::vector<ScreenRect> banners;
    float legendtop = 0;
};

// A point in the window, two of which count as the same where they fall
// on the same whole pixel: a label stays put, and the overlay's cached
// picture valid, while the central body sways by less than a pixel.
struct WindowPoint {
    float x = 0, y = 0;

    bool operator==(const WindowPoint &o) const {
        return std::round(x) == std::round(o.x) && std::round(y) == std::round(o.y);
    }
};

// A label at an apsis: its anchor and the unit way out from the central
// body it goes (windowpoint.h), which follows the anchor.
struct ApsisLabel {
    WindowPoint at;
    glm::vec2 out{1.0F, 0.0F};

    bool operator==(const ApsisLabel &o) const { return at == o.at; }
};

// The marker at the edge of the view, and the distance from the central
// body it shows, in whole units. Its tip counts on whole pixels; the way
// it points follows the tip.
struct MarkerShown {
    EdgeMarker at;
    long long distance = 0;

    bool operator==(const MarkerShown &o) const {
        return WindowPoint{at.x, at.y} == WindowPoint{o.at.x, o.at.y} && distance == o.distance;
    }
};

// What the overlay shows that the camera places.
struct LabelsShown {
    // The labels of periapsis and apoapsis, where the frame marks them and
    // they are in the window.
    std::array<std::optional<ApsisLabel>, 2> apsides;
    // The body escapes and has left the window.
    bool escapebanner = false;
    // Where the test body is while it is out of the window.
    std::optional<MarkerShown> marker;

    bool operator==(const LabelsShown &) const = default;
};

// The labels that move with the bodies at every frame, drawn on their own
// beside the overlay's cached picture (so not part of its key): each kick
// preview's key where its orbit's label point is in the window.
struct MovingLabels {
    std::array<std::optional<glm::vec2>, 4> previewkeys;

    bool operator==(const MovingLabels &) const = default;
};

// The labels of `frame` as `viewproj` places them in `layout`'s window:
// none before the first layout.
LabelsShown takelabels(const FrameView &frame, const glm::mat4 &viewproj,
                       const OverlayLayout &layout);
MovingLabels takemovinglabels(const FrameView &frame, const glm::mat4 &viewproj,
                              const OverlayLayout &layout);

// The part of `layout`'s window its panels and banners leave free, with
// the margin the edge marker keeps: what Whole orbit fits the orbit into.
// Empty before the first layout.
FreeView freeview(const OverlayLayout &layout);

} // namespace app
