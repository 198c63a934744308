// The About window on the desktop: the version, the licence and the
// notices built into the program (notices.cpp, written at build time).
#include "app/display/about.h"

#include "app/controls/panelcontrols.h"
#include "app/texts/texts.h"
#include "version.h"

#include <algorithm>
#include <cstddef>
#include <imgui.h>
#include <string>

extern const unsigned char notices[];
extern const std::size_t notices_size;

namespace app::display {

namespace {

bool aboutopen = false;

} // namespace

void openabout() {
    aboutopen = true;
}

ToolsWindow drawabout() {
    if (!aboutopen) {
        return {};
    }
    const ImVec2 display = ImGui::GetIO().DisplaySize;
    // Between the readout at the left and the teaching tools at the right.
    ImGui::SetNextWindowPos({display.x * 0.28F, display.y * 0.06F}, ImGuiCond_Always);
    ImGui::SetNextWindowSize({display.x * 0.52F, display.y * 0.82F}, ImGuiCond_Always);
    ImGui::SetNextWindowFocus();
    ImGui::Begin((std::string(text(Text::abouttitle)) + "###about").c_str(), &aboutopen,
                 ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoCollapse |
                     ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove);
    ImGui::Text(app::aboutversion, app::version);
    ImGui::TextWrapped("%s", text(Text::aboutlicence));
    ImGui::TextWrapped("%s", text(Text::aboutmoment));
    // Large enough to hit with a finger, as the panel's buttons.
    const float buttonheight = std::max(44.0F, ImGui::GetFontSize() * 2.2F);
    const float closeheight = buttonheight + ImGui::GetStyle().ItemSpacing.y;
    ImGui::BeginChild("notices", {0.0F, -closeheight}, true, ImGuiWindowFlags_HorizontalScrollbar);
    const char *text = reinterpret_cast<const char *>(notices);
    ImGui::TextUnformatted(text, text + notices_size);
    ImGui::EndChild();
    const std::string close = std::string(app::text(Text::aboutclose)) + "###close";
    const float closewidth =
        std::max(buttonheight * 2.5F, ImGui::CalcTextSize(app::text(Text::aboutclose)).x +
                                          2.0F * ImGui::GetStyle().FramePadding.x);
    if (ImGui::Button(close.c_str(), {closewidth, buttonheight})) {
        aboutopen = false;
    }
    const ImVec2 pos = ImGui::GetWindowPos(), extent = ImGui::GetWindowSize();
    ImGui::End();
    return {pos.x, pos.y, extent.x, extent.y};
}

} // namespace app::display
