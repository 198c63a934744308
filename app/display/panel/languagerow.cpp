// The languages' row: a button for each language offered, by its short
// name, the current one pressed. A press queues the switch, which the next
// frame shows. Under it, the check boxes that fold the picture's help.
#include "app/display/panel/parts.h"

#include "app/texts/texts.h"

#include <algorithm>

namespace app::display {

void drawlanguagerow(const FrameView &frame) {
    const float target = panel::touchtarget();
    const ImGuiStyle &style = ImGui::GetStyle();
    ImGui::PushStyleVar(ImGuiStyleVar_FramePadding,
                        {style.FramePadding.x, (target - ImGui::GetFontSize()) * 0.5F});
    panel::eachrow(PanelGroup::languages, [&](std::size_t i, const PanelControl &c, bool first) {
        if (!first) {
            ImGui::SameLine();
        }
        const char *name = languageinfo(c.control.language).shortname;
        const float width =
            std::max(target, ImGui::CalcTextSize(name).x + 2.0F * style.FramePadding.x);
        panel::finish(
            i, panel::togglebutton(name + panel::idof(c), controlon(frame, c), {width, target}),
            frame);
    });
    ImGui::PopStyleVar();
}

void drawhelpboxes(const FrameView &frame) {
    // As tall as a fingertip, as the languages' buttons are.
    const ImGuiStyle &style = ImGui::GetStyle();
    ImGui::PushStyleVar(
        ImGuiStyleVar_FramePadding,
        {style.FramePadding.x, (panel::touchtarget() - ImGui::GetFontSize()) * 0.5F});
    panel::eachrow(PanelGroup::help, [&](std::size_t i, const PanelControl &c, bool first) {
        if (!first) {
            ImGui::SameLine();
        }
        bool on = controlon(frame, c);
        panel::finish(i, ImGui::Checkbox((text(c.name) + panel::idof(c)).c_str(), &on), frame);
    });
    ImGui::PopStyleVar();
}

} // namespace app::display
