// The view's buttons, three to a row under their name: turning and zooming
// the view as a drag or the wheel does, for those who cannot drag.
#include "app/display/panel/parts.h"

#include "app/texts/texts.h"

#include <algorithm>

namespace app::display::panel {

void drawviewbuttons(const FrameView &frame, const Sizes &sizes) {
    constexpr std::size_t perrow = 3;
    const float spacing = ImGui::GetStyle().ItemSpacing.x;
    const ImVec2 size{std::max(sizes.target, (sizes.row - (perrow - 1) * spacing) / perrow),
                      sizes.target};
    std::size_t drawn = 0;
    eachrow(PanelGroup::camera, [&](std::size_t i, const PanelControl &c, bool first) {
        if (first) {
            ImGui::TextUnformatted(text(Text::turnzoom));
        } else if (drawn % perrow != 0) {
            ImGui::SameLine();
        }
        ++drawn;
        finish(i, button((c.symbol != nullptr ? c.symbol : "?") + idof(c), size), frame);
    });
}

} // namespace app::display::panel
