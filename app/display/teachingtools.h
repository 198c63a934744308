// The teaching tools' panel, drawn with Dear ImGui inside the overlay's
// frame: buttons for the five commands, the time controls, the toggles for
// the kick previews and the projector theme, and the distance plot.
#pragma once

#include "app/frameview.h"
#include "app/palette.h"
#include "app/panelcontrols.h"

#include <array>

namespace app::display {

// Where the panel lies, in window coordinates: an opaque area of the
// overlay.
struct ToolsWindow {
    float x = 0, y = 0, width = 0, height = 0;
};

// Around a panel's ImGui::Begin(): in the browser, where fingers fold and
// unfold the panels, title bars as tall as a fingertip.
void pushtitlebarsize();
void poptitlebarsize();

// Whether the window is too narrow for the panels beside the view (a phone
// held upright): they then start folded.
bool narrowwindow();

// Between ImGui::NewFrame() and ImGui::Render(), for `frame`. The panel
// sits at the right edge; a press on any of its controls is queued for the
// next pacing call (app/commands.h).
// `refresh` counts the overlay's refreshes of its numbers: the panel's
// numbers and chart are taken afresh when it changes.
ToolsWindow drawteachingtools(const FrameView &frame, unsigned long long refresh);

// Where each control of the table (panelcontrols.h) stood at the panel's
// last layout: its centre in window coordinates, or not `shown` while the
// panel is folded. `revision` grows whenever one of them moves. The page
// tells its tests (and only them) where to click.
struct ControlSpot {
    bool shown = false;
    float x = 0.0F, y = 0.0F;
    bool operator==(const ControlSpot &) const = default;
};
struct ControlSpots {
    std::array<ControlSpot, panelcontrols.size()> at{};
    unsigned long long revision = 0;
};
const ControlSpots &controlspots();

// Inside a panel: a row of buttons, one for each
// language offered, by its short name, the current one pressed. A press
// queues the switch, which the next frame shows.
void drawlanguagemenu();

} // namespace app::display
