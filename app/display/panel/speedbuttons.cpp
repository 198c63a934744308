// The speeds, in one row under their name, the one chosen pressed.
#include "app/display/panel/parts.h"

#include "app/texts/texts.h"

#include <algorithm>

namespace app::display::panel {

void drawspeeds(const FrameView &frame, const Sizes &sizes) {
    const float spacing = ImGui::GetStyle().ItemSpacing.x;
    const float count = static_cast<float>(speeds.size());
    const ImVec2 size{std::max(sizes.target, (sizes.row - (count - 1.0F) * spacing) / count),
                      sizes.target};
    eachrow(PanelGroup::speeds, [&](std::size_t i, const PanelControl &c, bool first) {
        if (first) {
            ImGui::TextUnformatted(text(Text::speedrow));
        } else {
            ImGui::SameLine();
        }
        const SpeedSetting *speed = speedsetting(c.control.speed);
        finish(i,
               togglebutton((speed != nullptr ? speed->label : "?") + idof(c), controlon(frame, c),
                            size),
               frame);
    });
}

} // namespace app::display::panel
