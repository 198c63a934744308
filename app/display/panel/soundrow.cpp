// The sound's row under the check boxes: the volume with Softer and Louder
// side by side, then Hear previews; and, once sound was asked for on a
// machine without a sound device, a line saying so.
#include "app/display/panel/parts.h"

#include "app/texts/numbers.h"
#include "app/texts/texts.h"

namespace app::display::panel {

void drawsoundrow(const FrameView &frame, const Sizes &sizes) {
    eachrow(PanelGroup::sound, [&](std::size_t i, const PanelControl &c, bool first) {
        if (first) {
            ImGui::TextUnformatted(
                fill(Text::volumelevel, {localnumber("%g", frame.volume)}).c_str());
            if (frame.nodevice && frame.views.on(View::sound)) {
                ImGui::SameLine();
                ImGui::PushStyleColor(ImGuiCol_Text, colour(palette(frame.theme).dimtext));
                ImGui::TextUnformatted(text(Text::nosounddevice));
                ImGui::PopStyleColor();
            }
        }
        const bool half = c.control.kind != ControlKind::hearpreviews;
        if (c.control.kind == ControlKind::louder) {
            ImGui::SameLine();
        }
        finish(i, button(text(c.name) + idof(c), {half ? sizes.half : sizes.row, sizes.target}),
               frame);
    });
}

} // namespace app::display::panel
