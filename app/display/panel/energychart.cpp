// The test body's specific energies as bars from a zero line, kinetic
// (the velocity's colour) above it, potential (the pull's) below, and the
// total, which is below zero on a bound orbit; under them Kepler's third
// law on a bound orbit.
#include "app/display/panel/parts.h"

#include "app/display/probe.h"
#include "app/teaching/readout.h"
#include "app/texts/numbers.h"
#include "app/texts/textfit.h"
#include "app/texts/texts.h"

#include <algorithm>
#include <cmath>

namespace app::display::panel {

void drawenergychart(const FrameView &frame, float width) {
    if (frame.frozen) {
        return;
    }
    const Palette &colours = palette(frame.theme);
    const EnergyBars &bars = frame.numbers->energy;
    const std::optional<KeplerRatio> &kepler = frame.numbers->kepler;
    ImGui::PushStyleColor(ImGuiCol_Text, colour(colours.dimtext));
    ImGui::TextUnformatted(text(Text::energytitle));
    ImGui::PopStyleColor();
    const float h = ImGui::GetTextLineHeight();
    // The bars above, each named with its value in its colour below them.
    const float barsheight = h * 4.0F;
    const ImVec2 size{width, barsheight + h * 3.0F + 4.0F};
    const ImVec2 lo = ImGui::GetCursorScreenPos();
    const ImVec2 hi{lo.x + size.x, lo.y + size.y};
    ImGui::Dummy(size);
    ImDrawList *draw = ImGui::GetWindowDrawList();
    draw->AddRectFilled(lo, hi, colour(colours.background));
    // The longest bar reaches the edge of the bars' room.
    const double largest =
        std::max({std::abs(bars.kinetic), std::abs(bars.potential), std::abs(bars.total)});
    const float zero = lo.y + barsheight * 0.5F;
    const float reach = barsheight * 0.5F - 2.0F;
    const float scale =
        largest > 0.0 && std::isfinite(largest) ? reach / static_cast<float>(largest) : 0.0F;
    const struct {
        Text name;
        double value;
        sim::Colour colour;
    } columns[] = {{Text::kinetic, bars.kinetic, colours.velocity},
                   {Text::potential, bars.potential, colours.pull},
                   {Text::total, bars.total, colours.text}};
    const float slot = size.x / 3.0F;
    for (std::size_t i = 0; i < 3; ++i) {
        const auto &c = columns[i];
        const float x0 = lo.x + slot * static_cast<float>(i) + slot * 0.3F;
        const float x1 = x0 + slot * 0.4F;
        const double v = std::isfinite(c.value) ? c.value : 0.0;
        const float top = zero - static_cast<float>(v) * scale;
        draw->AddRectFilled({x0, std::min(top, zero)}, {x1, std::max(top, zero)}, colour(c.colour));
        const std::string line = std::string(text(c.name)) + " " + sig3(c.value);
        if (probing()) {
            notefit(line, ImGui::CalcTextSize(line.c_str()).x, h, size.x - 4.0F, h);
        }
        draw->AddText({lo.x + 4.0F, lo.y + barsheight + 2.0F + h * static_cast<float>(i)},
                      colour(c.colour), line.c_str());
    }
    draw->AddLine({lo.x, zero}, {hi.x, zero}, colour(colours.dimtext), 1.5F);
    if (kepler) {
        ImGui::Text("T\xC2\xB2/a\xC2\xB3 = %s", localnumber("%.6g", kepler->ratio).c_str());
        ImGui::Text("4\xCF\x80\xC2\xB2/\xCE\xBC = %s",
                    localnumber("%.6g", kepler->constant).c_str());
    } else {
        ImGui::Text("T\xC2\xB2/a\xC2\xB3: -, %s", text(Text::openorbit));
    }
}

} // namespace app::display::panel
