// The parts the teaching tools' panel is made of, and what they share:
// the size of a fingertip, the buttons that check their labels fit, and
// the end of every control of the table (its command, its focus ring and
// where it stands).
#pragma once

#include "app/controls/locks.h"
#include "app/display/panel/panel.h"
#include "app/scene/palette.h"

#include <cstddef>
#include <imgui.h>
#include <string>

namespace app::display::panel {

// Large enough to hit with a finger; scales with the text, which follows
// the screen's scale.
float touchtarget();

ImU32 colour(const sim::Colour &c, float alpha = 1.0F);

// A button of a given size, its label checked to fit (textfit.h).
bool button(const std::string &label, ImVec2 size);
// A button drawn as pressed while `on`.
bool togglebutton(const std::string &label, bool on, ImVec2 size);

// After drawing control `index` of the table: its command queued when it
// was `clicked`, its ring while it has the keyboard focus, and where it is.
void finish(std::size_t index, bool clicked, const FrameView &frame);

// Calls `draw(index, row)` for each row of the table in `group` that is
// not locked, in the table's order, with `first` true for the group's
// first.
template <typename Draw> void eachrow(PanelGroup group, Draw draw) {
    bool first = true;
    for (std::size_t i = 0; i < panelcontrols.size(); ++i) {
        if (panelcontrols[i].group == group && !locked(i)) {
            draw(i, panelcontrols[i], first);
            first = false;
        }
    }
}

// The Dear ImGui id that ends a control's label: "###up".
std::string idof(const PanelControl &c);

// The sizes the panel's rows are laid out in.
struct Sizes {
    float half = 0.0F;    // a button of half the row
    float row = 0.0F;     // the whole row
    float target = 0.0F;  // a fingertip
    float command = 0.0F; // the command buttons' height, two lines
};
Sizes panelsizes();

// Each draws the rows of its group of the table, in the table's order.
void drawcommands(const FrameView &frame, const Sizes &sizes);
void drawtimecontrols(const FrameView &frame, const Sizes &sizes);
void drawspeeds(const FrameView &frame, const Sizes &sizes);
void drawviewboxes(const FrameView &frame, const Sizes &sizes);
void drawsoundrow(const FrameView &frame, const Sizes &sizes);
void drawviewbuttons(const FrameView &frame, const Sizes &sizes);
void drawaboutbutton(const FrameView &frame, const Sizes &sizes);

// What the views show in the panel, under the check boxes.
float previewtablewidth();
void drawpreviewtable(const FrameView &frame, float width);
void drawenergychart(const FrameView &frame, float width);
void drawgoal(const FrameView &frame, float width);
// `below`: the height of what comes under the chart.
void drawdistancechart(const FrameView &frame, float width, float below);

} // namespace app::display::panel
