// The sound's controls: beside the Sound check box (the last of the views)
// the volume with Softer (−) and Louder (+), then Hear previews across the
// row; and, once sound was asked for on a machine without a sound device, a
// line saying so.
#include "app/display/panel/parts.h"

#include "app/scene/viewrows.h"
#include "app/texts/numbers.h"
#include "app/texts/texts.h"

#include <string>

namespace app::display::panel {

void drawsoundrow(const FrameView &frame, const Sizes &sizes) {
    eachrow(PanelGroup::sound, [&](std::size_t i, const PanelControl &c, bool first) {
        if (first) {
            ImGui::SameLine();
            ImGui::AlignTextToFramePadding();
            ImGui::TextUnformatted((localnumber("%g", frame.volume) + " %").c_str());
        }
        if (c.control.kind == ControlKind::hearpreviews) {
            if (frame.nodevice && partshown(frame.views, ViewPart::soundnote)) {
                ImGui::PushStyleColor(ImGuiCol_Text, colour(palette(frame.theme).dimtext));
                ImGui::TextUnformatted(text(Text::nosounddevice));
                ImGui::PopStyleColor();
            }
            finish(i, button(text(c.name) + idof(c), {sizes.row, sizes.target}), frame);
            return;
        }
        // The volume's steps, square, at the right end of the row.
        ImGui::SameLine(c.control.kind == ControlKind::softer
                            ? sizes.row + ImGui::GetStyle().WindowPadding.x - 2.0F * sizes.target -
                                  ImGui::GetStyle().ItemSpacing.x
                            : 0.0F);
        std::string label = c.control.kind == ControlKind::softer ? "-" : "+";
        label += idof(c);
        finish(i, button(label, {sizes.target, sizes.target}), frame);
    });
}

} // namespace app::display::panel
