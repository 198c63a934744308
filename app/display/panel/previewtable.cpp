// The four kicks' orbits in numbers, beside their drawing in the scene: a
// row per kick with its periapsis and apoapsis ("escapes" for an open
// orbit).
#include "app/display/panel/parts.h"

#include "app/texts/numbers.h"
#include "app/texts/texts.h"

#include <algorithm>

namespace app::display::panel {

namespace {

// The widest of a usual number ("%.3g": 0.123, 64.3).
constexpr const char *widestnumber = "0.000";

} // namespace

// The widest key or heading, then the widest of a usual number or a word
// in each column, with the cells' padding.
float previewtablewidth() {
    const float pad = 2.0F * ImGui::GetStyle().CellPadding.x;
    float keys = ImGui::CalcTextSize(text(Text::previewkick)).x;
    for (const Kick &k : kicks) {
        keys = std::max(keys, ImGui::CalcTextSize(k.keylabel).x);
    }
    const float number = ImGui::CalcTextSize(widestnumber).x;
    const float peri = std::max({number, ImGui::CalcTextSize(text(Text::previewperiapsis)).x,
                                 ImGui::CalcTextSize(text(Text::falls)).x});
    const float apo = std::max({number, ImGui::CalcTextSize(text(Text::previewapoapsis)).x,
                                ImGui::CalcTextSize(text(Text::escapes)).x});
    return keys + peri + apo + 3.0F * pad;
}

// As wide as the buttons, so the panel keeps its width and its buttons
// stay put when the table opens.
void drawpreviewtable(const FrameView &frame, float width) {
    const auto &previews = frame.numbers->previews;
    if (!previews || !ImGui::BeginTable("previews", 3, ImGuiTableFlags_None, {width, 0.0F})) {
        return;
    }
    ImGui::TableSetupColumn(text(Text::previewkick), ImGuiTableColumnFlags_WidthFixed);
    ImGui::TableSetupColumn(text(Text::previewperiapsis));
    ImGui::TableSetupColumn(text(Text::previewapoapsis));
    ImGui::TableHeadersRow();
    for (std::size_t i = 0; i < previews->size(); ++i) {
        const KickPreview &p = (*previews)[i];
        ImGui::TableNextRow();
        ImGui::TableSetColumnIndex(0);
        ImGui::TextUnformatted(kicks[i].keylabel);
        if (!p.valid || p.orbit.degenerate) {
            ImGui::TableSetColumnIndex(1);
            ImGui::TextUnformatted(p.valid ? text(Text::falls) : "-");
            continue;
        }
        ImGui::TableSetColumnIndex(1);
        ImGui::TextUnformatted(localnumber("%.3g", p.orbit.periapsis).c_str());
        ImGui::TableSetColumnIndex(2);
        if (p.orbit.bound) {
            ImGui::TextUnformatted(localnumber("%.3g", p.orbit.apoapsis).c_str());
        } else {
            ImGui::TextUnformatted(text(Text::escapes));
        }
    }
    ImGui::EndTable();
}

} // namespace app::display::panel
