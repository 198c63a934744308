// What the panel's parts share: sizes, buttons, focus rings and the spots
// where the controls stand.
#include "app/display/panel/parts.h"

#include "app/display/probe.h"
#include "app/play/commands.h"
#include "app/texts/textfit.h"

#include <algorithm>
#include <cmath>

namespace app::display {

namespace {

ControlSpots spots;
std::array<ControlSpot, panelcontrols.size()> laidout; // at this layout
ToolsView toolsview;                                   // at this layout

} // namespace

void pushtitlebarsize() {
#ifdef __EMSCRIPTEN__
    const float target = panel::touchtarget();
    ImGui::PushStyleVar(ImGuiStyleVar_FramePadding,
                        {ImGui::GetStyle().FramePadding.x, (target - ImGui::GetFontSize()) * 0.5F});
#endif
}

void poptitlebarsize() {
#ifdef __EMSCRIPTEN__
    ImGui::PopStyleVar();
#endif
}

bool narrowwindow() {
    return ImGui::GetIO().DisplaySize.x < 36.0F * ImGui::GetFontSize();
}

void bringfocus(const FrameView &frame, bool languages, int &last) {
    const int focus = frame.panelfocus;
    // The languages and the help's boxes stand in the readout's panel.
    const auto inreadout = [](PanelGroup g) {
        return g == PanelGroup::languages || g == PanelGroup::help;
    };
    const bool here = focus >= 0 && static_cast<std::size_t>(focus) < panelcontrols.size() &&
                      inreadout(panelcontrols[static_cast<std::size_t>(focus)].group) == languages;
    if (here && focus != last) {
        ImGui::SetNextWindowCollapsed(false, ImGuiCond_Always);
        ImGui::SetNextWindowFocus();
    }
    last = focus;
}

const ControlSpots &controlspots() {
    return spots;
}

void beginspots() {
    if (!probing()) {
        return;
    }
    laidout = {};
    toolsview = {};
}

void endspots() {
    if (probing() && (laidout != spots.at || toolsview != spots.tools)) {
        spots.at = laidout;
        spots.tools = toolsview;
        ++spots.revision;
    }
}

void notetoolsview() {
    if (!probing()) {
        return;
    }
    // The window's clipping as it begins: its content area.
    const ImDrawList *draw = ImGui::GetWindowDrawList();
    const ImVec2 lo = draw->GetClipRectMin(), hi = draw->GetClipRectMax();
    toolsview = {lo.x,
                 lo.y,
                 hi.x,
                 hi.y,
                 ImGui::GetScrollY(),
                 ImGui::GetScrollMaxY(),
                 ImGui::GetTextLineHeight()};
}

} // namespace app::display

namespace app::display::panel {

namespace {

// Large enough to hit with a finger.
constexpr float minimumtarget = 44.0F;

// A ring round the control just drawn, just outside it, while it has the
// keyboard focus (WCAG 2.4.7): as thick as a stroke of the text.
void focusring(std::size_t index, const FrameView &frame) {
    static int scrolledto = -1; // the focus last brought into view
    if (frame.panelfocus != static_cast<int>(index)) {
        if (frame.panelfocus < 0) {
            scrolledto = -1;
        }
        return;
    }
    // A panel taller than the window scrolls: a control given the focus
    // scrolls into the middle of it, once, where it was not wholly in view.
    if (scrolledto != frame.panelfocus) {
        scrolledto = frame.panelfocus;
        const float top = ImGui::GetWindowPos().y, bottom = top + ImGui::GetWindowHeight();
        if (ImGui::GetScrollMaxY() > 0.0F &&
            (ImGui::GetItemRectMin().y < top + ImGui::GetFrameHeight() ||
             ImGui::GetItemRectMax().y > bottom)) {
            ImGui::SetScrollHereY(0.5F);
        }
    }
    const float thickness = std::max(2.0F, std::round(ImGui::GetFontSize() / 8.0F));
    const float out = thickness * 0.5F;
    const ImVec2 lo = ImGui::GetItemRectMin(), hi = ImGui::GetItemRectMax();
    ImDrawList *draw = ImGui::GetWindowDrawList();
    // Past the control's edge, where the panel clips at its padding.
    draw->PushClipRect({lo.x - thickness, lo.y - thickness}, {hi.x + thickness, hi.y + thickness});
    draw->AddRect({lo.x - out, lo.y - out}, {hi.x + out, hi.y + out},
                  colour(palette(frame.theme).focusring), ImGui::GetStyle().FrameRounding,
                  ImDrawFlags_None, thickness);
    draw->PopClipRect();
}

} // namespace

float touchtarget() {
    return std::max(minimumtarget, ImGui::GetFontSize() * 2.2F);
}

ImU32 colour(const sim::Colour &c, float alpha) {
    return ImGui::ColorConvertFloat4ToU32({c.r, c.g, c.b, alpha});
}

bool button(const std::string &label, ImVec2 size) {
    if (probing()) {
        const ImVec2 room{size.x - 2.0F * ImGui::GetStyle().FramePadding.x, size.y};
        const ImVec2 need = ImGui::CalcTextSize(label.c_str(), nullptr, true);
        notefit(label.substr(0, label.find("###")), need.x, need.y, room.x, room.y);
    }
    return ImGui::Button(label.c_str(), size);
}

bool togglebutton(const std::string &label, bool on, ImVec2 size) {
    if (on) {
        ImGui::PushStyleColor(ImGuiCol_Button, ImGui::GetStyleColorVec4(ImGuiCol_ButtonActive));
    }
    const bool pressed = button(label, size);
    if (on) {
        ImGui::PopStyleColor();
    }
    return pressed;
}

std::string idof(const PanelControl &c) {
    return (c.group == PanelGroup::languages ? "###language-" : "###") + std::string(c.id);
}

void finish(std::size_t index, bool clicked, const FrameView &frame) {
    if (clicked) {
        presscontrol(index);
    }
    focusring(index, frame);
    if (!probing()) {
        return;
    }
    const ImVec2 lo = ImGui::GetItemRectMin(), hi = ImGui::GetItemRectMax();
    laidout[index] = {true, (lo.x + hi.x) * 0.5F, (lo.y + hi.y) * 0.5F, lo.x, lo.y, hi.x, hi.y};
}

} // namespace app::display::panel
