// The teaching tools' panel at the right edge: the table's groups in
// order, each drawn by its own part, with what the views show under the
// check boxes and the distance chart above About.
#include "app/display/panel/parts.h"

#include "app/scene/viewrows.h"
#include "app/teaching/readout.h"
#include "app/texts/texts.h"

#include <algorithm>
#include <cfloat>

namespace app::display {

namespace panel {

Sizes panelsizes() {
    const ImGuiStyle &style = ImGui::GetStyle();
    Sizes s;
    s.target = touchtarget();
    float widest = 0.0F; // of the texts on the buttons of half the row
    for (const PanelControl &c : panelcontrols) {
        if (c.group == PanelGroup::commands && c.keylabel != nullptr) {
            widest = std::max({widest, ImGui::CalcTextSize(text(c.keyname)).x,
                               ImGui::CalcTextSize(c.keylabel).x});
        } else if (c.group == PanelGroup::commands) {
            widest = std::max(widest, ImGui::CalcTextSize(text(c.name)).x);
        }
    }
    for (const Text t : {Text::pause, Text::resume, Text::step}) {
        widest = std::max(widest, ImGui::CalcTextSize(text(t)).x);
    }
    // Two such buttons to a row, and at least as wide as the preview table
    // needs; the row at least as wide as the speeds' buttons need.
    s.half = std::max({s.target, widest + 2.0F * style.FramePadding.x,
                       (previewtablewidth() - style.ItemSpacing.x) * 0.5F});
    float speedlabel = 0.0F;
    for (const SpeedSetting &setting : speeds) {
        speedlabel = std::max(speedlabel, ImGui::CalcTextSize(setting.label).x);
    }
    const float count = static_cast<float>(speeds.size());
    s.row = std::max(2.0F * s.half + style.ItemSpacing.x,
                     count * std::max(s.target, speedlabel + 2.0F * style.FramePadding.x) +
                         (count - 1.0F) * style.ItemSpacing.x);
    s.command = std::max(s.target, 2.0F * ImGui::GetTextLineHeight() + 2.0F * style.FramePadding.y);
    return s;
}

} // namespace panel

ToolsWindow drawteachingtools(const FrameView &frame) {
    using namespace panel;
    const ImGuiStyle &style = ImGui::GetStyle();
    const Sizes sizes = panelsizes();

    // A column at the right edge, clear of the orbits about the middle (the
    // banners keep to the left of it), from the top edge; on a narrow screen
    // a little lower, its title bar under the readout's. Its top stays put
    // so the buttons do not move when the preview table or the energy
    // opens. Never reaching past the bottom edge, it scrolls instead (and a
    // control the keyboard rings scrolls into view).
    const ImVec2 display = ImGui::GetIO().DisplaySize;
    const float top =
        narrowwindow() ? std::max(style.WindowPadding.y, display.y * 0.1F) : style.WindowPadding.y;
    ImGui::SetNextWindowPos({display.x - style.WindowPadding.x, top}, ImGuiCond_Always,
                            {1.0F, 0.0F});
    // On a phone-sized screen both panels start folded, leaving the view
    // free.
    ImGui::SetNextWindowCollapsed(narrowwindow(), ImGuiCond_FirstUseEver);
    static int focusseen = -1;
    bringfocus(frame, false, focusseen);
    // On a narrow screen it stops above the legend across the bottom and
    // the page's bar over it (two lines), which would otherwise squeeze
    // beside it and cover its foot.
    float below = style.WindowPadding.y;
    if (narrowwindow()) {
        below += ImGui::GetFont()
                     ->CalcTextSizeA(ImGui::GetFontSize(), FLT_MAX,
                                     display.x - 4.0F * style.WindowPadding.x,
                                     frame.help.legend ? legend(frame.touch).c_str() : "")
                     .y +
                 2.0F * style.WindowPadding.y + 2.0F * ImGui::GetFrameHeightWithSpacing();
    }
    ImGui::SetNextWindowSizeConstraints({0.0F, 0.0F},
                                        {FLT_MAX, std::max(sizes.target, display.y - top - below)});
    pushtitlebarsize();
    const bool open =
        ImGui::Begin((std::string(text(Text::toolstitle)) + "###tools").c_str(), nullptr,
                     ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoSavedSettings |
                         ImGuiWindowFlags_NoFocusOnAppearing);
    poptitlebarsize();
    if (open) { // not folded away
        notetoolsview();
        drawcommands(frame, sizes);
        // Every control as tall as a fingertip.
        ImGui::PushStyleVar(ImGuiStyleVar_FramePadding,
                            {style.FramePadding.x, (sizes.target - ImGui::GetFontSize()) * 0.5F});
        ImGui::Separator();
        drawtimecontrols(frame, sizes);
        drawspeeds(frame, sizes);
        drawviewboxes(frame, sizes);
        drawsoundrow(frame, sizes);
        drawviewbuttons(frame, sizes);
        ImGui::PopStyleVar();
        if (partshown(frame.views, ViewPart::previewtable) && !frame.frozen) {
            drawpreviewtable(frame, sizes.row);
        }
        if (partshown(frame.views, ViewPart::goal) && frame.goal.shown) {
            ImGui::Separator();
            drawgoal(frame, sizes.row);
        }
        if (partshown(frame.views, ViewPart::energychart)) {
            ImGui::Separator();
            drawenergychart(frame, sizes.row);
        }
        ImGui::Separator();
        // Under the chart, the About button.
        drawdistancechart(frame, sizes.row, sizes.target + 2.0F * style.ItemSpacing.y);
        ImGui::Separator();
        drawaboutbutton(frame, sizes);
    }
    const ImVec2 pos = ImGui::GetWindowPos(), extent = ImGui::GetWindowSize();
    const ToolsWindow window{pos.x, pos.y, extent.x, extent.y};
    ImGui::End();
    return window;
}

} // namespace app::display
