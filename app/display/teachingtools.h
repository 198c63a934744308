// The teaching tools' panel, drawn with Dear ImGui inside the overlay's
// frame: buttons for the five commands, the time controls, the toggles for
// the kick previews and the projector theme, and the distance plot.
#pragma once

#include "app/frameview.h"
#include "app/palette.h"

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

// Inside a panel: "Language: Deutsch" over a row of buttons, one for each
// language offered, by its short name, the current one pressed. A press
// queues the switch, which the next frame shows.
void drawlanguagemenu(const Palette &colours);

} // namespace app::display
