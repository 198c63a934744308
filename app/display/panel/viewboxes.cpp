// The views' check boxes, and the button of the next goal beside the
// goals' box; under the box of a view drawn with its arrows' scales
// (viewrows.h: the vectors), while it shows, the scales they are drawn at.
#include "app/display/panel/parts.h"

#include "app/scene/viewrows.h"
#include "app/teaching/vectors.h"
#include "app/texts/numbers.h"
#include "app/texts/texts.h"

#include <algorithm>

namespace app::display::panel {

void drawviewboxes(const FrameView &frame, const Sizes &sizes) {
    const Palette &colours = palette(frame.theme);
    const float left = ImGui::GetCursorPosX();
    eachrow(PanelGroup::views, [&](std::size_t i, const PanelControl &c, bool) {
        if (c.role == ControlRole::button) { // Next goal, beside the goals' box
            ImGui::SameLine();
            const float width = std::max(sizes.target, left + sizes.row - ImGui::GetCursorPosX());
            finish(i, button(text(c.name) + idof(c), {width, sizes.target}), frame);
            return;
        }
        bool on = controlon(frame, c);
        finish(i, ImGui::Checkbox((text(c.name) + idof(c)).c_str(), &on), frame);
        if (on && viewrow(c.control.view).part == ViewPart::arrowscales) {
            ImGui::PushStyleColor(ImGuiCol_Text, colour(colours.dimtext));
            ImGui::PushTextWrapPos(ImGui::GetCursorPosX() + sizes.row);
            ImGui::TextWrapped("%s", fill(Text::arrowscales, {localnumber("%g", velocityscale),
                                                              localnumber("%g", pullscale)})
                                         .c_str());
            ImGui::PopTextWrapPos();
            ImGui::PopStyleColor();
        }
    });
}

} // namespace app::display::panel
