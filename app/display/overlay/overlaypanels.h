// The layout of the teaching overlay inside Dear ImGui's frame: the readout
// panel, the legend, the teaching tools' panel, the labels at periapsis and
// apoapsis, the kick previews' keys and the collision and escape banners.
#pragma once

#include "app/frame/frameview.h"
#include "app/teaching/edgemarker.h"
#include "app/teaching/kickpreview.h"
#include "app/teaching/readout.h"

#include <array>
#include <glm/glm.hpp>
#include <imgui.h>
#include <optional>
#include <span>
#include <vector>

namespace app::display {

// A colour of the palette as Dear ImGui takes it.
ImVec4 imcolour(const sim::Colour &c, float alpha = 1.0F);

// A rectangle in window coordinates.
using OverlayArea = ScreenRect;

// An area of the overlay with what it holds, for the tests' record of what
// is drawn where (layoutrecord.h): "readout", "tools", "legend", "about",
// "banner", or a label's "periapsis", "apoapsis", "marker" or key.
struct NamedArea {
    const char *name = "";
    OverlayArea area;
};

// Where the overlay has something to show: the panels and plates, opaque,
// and the labels, which let the scene show through round their letters.
struct OverlayAreas {
    std::vector<OverlayArea> opaque, blended;
    float legendtop = 0.0F; // the legend's top edge
    // The same named: the panels that hide the scene (the readout folded
    // to its title bar among them), and the labels' plates.
    std::vector<NamedArea> panels, labels;
};

// Where `p`, in scene coordinates, falls in the window, if inside it.
std::optional<ImVec2> toscreen(const glm::mat4 &viewproj, const sim::Vec3 &p);

// Where the labels of periapsis and apoapsis of the frame's predicted
// orbit go in the window, where the frame marks them and they are in view.
std::array<std::optional<ImVec2>, 2> apsisanchors(const glm::mat4 &viewproj,
                                                  const FrameView &frame);

// Whether the escape banner shows: the body escapes and has left the view.
bool escapebannershown(const glm::mat4 &viewproj, const FrameView &frame);

// The part of the window `panels` leave free, with the margin the edge's
// marker keeps: what Whole orbit fits the orbit into.
FreeView freeview(std::span<const OverlayArea> panels);

// The marker at the edge of the view for the frame's test body, kept
// clear of `panels`; nothing while the body is in view.
std::optional<EdgeMarker> testbodymarker(const glm::mat4 &viewproj, const FrameView &frame,
                                         std::span<const OverlayArea> panels);

// The distance the marker is labelled with, in whole units.
long long markerdistance(const FrameView &frame);

// Lays out the overlay of `frame` between ImGui::NewFrame() and
// ImGui::Render(): the readout and the languages in one panel, the
// teaching tools in another, the labels placed by `viewproj` and the
// banners. Returns the areas that hold something.
OverlayAreas drawpanels(const glm::mat4 &viewproj, const FrameView &frame);

// Puts the labels that move at every frame (the keys of the kick previews,
// where the frame has them) into `moving`, a list of their own drawn
// straight into every frame, and their plates into `plates`. Needs no
// frame of Dear ImGui's, only the font and style of the last one.
void drawmovinglabels(const glm::mat4 &viewproj, const FrameView &frame, ImDrawList *moving,
                      std::vector<NamedArea> &plates);

} // namespace app::display
