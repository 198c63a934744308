// The layout of the teaching overlay inside Dear ImGui's frame: the readout
// panel, the legend, the teaching tools' panel, the labels at periapsis and
// apoapsis, the kick previews' keys and the collision and escape banners.
#pragma once

#include "app/frame/frameview.h"
#include "app/teaching/kickpreview.h"
#include "app/teaching/readout.h"

#include <array>
#include <cstddef>
#include <imgui.h>
#include <vector>

namespace app::display {

// A colour of the palette as Dear ImGui takes it.
ImVec4 imcolour(const sim::Colour &c, float alpha = 1.0F);

// A rectangle in window coordinates.
using OverlayArea = ScreenRect;

// An area of the overlay with what it holds, for the tests' record of what
// is drawn where (layoutrecord.h): "readout", "tools", "legend" (or
// "legend (folded)"), "colour key", "about", "banner", "describe", or a
// label's "periapsis", "apoapsis", "marker" or key.
struct NamedArea {
    const char *name = "";
    OverlayArea area;
};

// Where the overlay has something to show: the panels and plates, opaque,
// and the labels, which let the scene show through round their letters.
struct OverlayAreas {
    std::vector<OverlayArea> opaque, blended;
    // The first of `opaque` are the panels and the legend, those after them
    // the banners.
    std::size_t panels = 0;
    float legendtop = 0.0F; // the legend's top edge
    // The free rectangle the banners and labels keep inside, and the
    // labels placed in it (OverlayLayout's).
    OverlayArea free;
    std::vector<OverlayArea> labels;
    // The same named: the panels that hide the scene (the readout folded
    // to its title bar among them), and the labels' plates.
    std::vector<NamedArea> namedpanels, namedlabels;
};

// The overlay's layout as `areas` hold it, in Dear ImGui's frame that laid
// them out: what the next frame places its labels in.
OverlayLayout laidout(const OverlayAreas &areas);

// Lays out the overlay of `frame` between ImGui::NewFrame() and
// ImGui::Render(): the readout and the languages in one panel, the
// teaching tools in another, the labels and the banners where the frame
// places them. Returns the areas that hold something.
OverlayAreas drawpanels(const FrameView &frame);

// Puts the labels that move at every frame (the keys of the kick previews,
// where the frame has them) into `moving`, a list of their own drawn
// straight into every frame, each where `layout` (the overlay's last)
// leaves room for it, or left out, and their plates into `plates`. Needs no
// frame of Dear ImGui's, only the font and style of the last one.
void drawmovinglabels(const FrameView &frame, const OverlayLayout &layout, ImDrawList *moving,
                      std::vector<NamedArea> &plates);

} // namespace app::display
