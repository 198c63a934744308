// The goal while the goals are shown: its title (and its score, once
// reached) in the goal's colour, its
// sentence, each target against the orbit now, the kicks used, the par
// and how the attempt stands, each a line of words (never a colour alone).
#include "app/display/panel/parts.h"

namespace app::display::panel {

void drawgoal(const FrameView &frame, float width) {
    const std::vector<ReadoutLine> &rows = frame.numbers->goal;
    if (rows.empty()) {
        return;
    }
    const Palette &colours = palette(frame.theme);
    ImGui::PushTextWrapPos(ImGui::GetCursorPosX() + width);
    ImGui::PushStyleColor(ImGuiCol_Text, colour(colours.goal));
    ImGui::TextWrapped("%s", rows.front().label.c_str());
    ImGui::PopStyleColor();
    for (const ReadoutLine &row : rows) {
        if (&row == &rows.front()) {
            ImGui::TextWrapped("%s", row.value.c_str());
        } else if (row.value.empty()) {
            // The score in the goal's colour too, under the title.
            const bool score = row.key == Text::goalreachedmany;
            if (score) {
                ImGui::PushStyleColor(ImGuiCol_Text, colour(colours.goal));
            }
            ImGui::TextWrapped("%s", row.label.c_str());
            if (score) {
                ImGui::PopStyleColor();
            }
        } else {
            ImGui::TextWrapped("%s", row.label.c_str());
            ImGui::PushStyleColor(ImGuiCol_Text, colour(colours.dimtext));
            ImGui::Indent();
            ImGui::TextWrapped("%s", row.value.c_str());
            ImGui::Unindent();
            ImGui::PopStyleColor();
        }
    }
    ImGui::PopTextWrapPos();
}

} // namespace app::display::panel
