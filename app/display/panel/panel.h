// The teaching tools' panel and the language row, drawn with Dear ImGui
// inside the overlay's frame from the controls' table (panelcontrols.h):
// the commands, the time controls, the speeds, the views' check boxes with
// what they show in the panel, the distance chart and About; each part in
// a file of its own in this folder.
#pragma once

#include "app/controls/panelcontrols.h"
#include "app/frame/frameview.h"

#include <array>

namespace app::display {

// Where a panel lies, in window coordinates: an opaque area of the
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

// Before a panel's ImGui::Begin(): when the keyboard's focus has just come
// to one of the panel's controls (those of `languages`, or all the others),
// the panel unfolds and comes in front of the other, so the focused
// control is never hidden behind it (WCAG 2.4.11). `last` keeps the focus
// the panel saw.
void bringfocus(const FrameView &frame, bool languages, int &last);

// Between ImGui::NewFrame() and ImGui::Render(), for `frame`. The panel
// sits at the right edge; a press on any of its controls is queued for the
// next pacing call (app/controls/commandqueue.h).
ToolsWindow drawteachingtools(const FrameView &frame);

// Inside a panel: the languages' row of the table, each by its short
// name, the current one pressed.
void drawlanguagerow(const FrameView &frame);
// Under it, the check boxes of the colour key and the legend, side by side.
void drawhelpboxes(const FrameView &frame);

// Where each control of the table stood at the panels' last layout: its
// centre and its rectangle in window coordinates, or not `shown` while its
// panel is folded; and what of the teaching tools' panel showed: the part
// of the window its content shows in (under its title bar, clipped there;
// empty while folded), how far its content was scrolled, of how far it
// could be, and its text's line height, all in pixels. `revision` grows
// whenever one of them changes. The page tells its tests (and only them)
// where to click and what is in sight.
struct ControlSpot {
    bool shown = false;
    float x = 0.0F, y = 0.0F;
    float x0 = 0.0F, y0 = 0.0F, x1 = 0.0F, y1 = 0.0F;
    bool operator==(const ControlSpot &) const = default;
};
struct ToolsView {
    float x0 = 0.0F, y0 = 0.0F, x1 = 0.0F, y1 = 0.0F;
    float scroll = 0.0F, scrollmax = 0.0F, line = 0.0F;
    bool operator==(const ToolsView &) const = default;
};
struct ControlSpots {
    std::array<ControlSpot, panelcontrols.size()> at{};
    ToolsView tools;
    unsigned long long revision = 0;
};
const ControlSpots &controlspots();
// Around the layout of the panels: the spots of the controls drawn between
// the two calls, and the tools' panel noted between them, replace those of
// the last layout; only while probing (probe.h): else none is taken.
void beginspots();
void endspots();
// Inside the teaching tools' panel, after its Begin(): what of it shows.
void notetoolsview();

} // namespace app::display
