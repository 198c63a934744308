// The distance over the last time window: the newest sample at the right
// edge, with the predicted periapsis and apoapsis as level lines.
#include "app/display/panel/parts.h"

#include "app/display/probe.h"
#include "app/teaching/distanceplot.h"
#include "app/texts/numbers.h"
#include "app/texts/textfit.h"
#include "app/texts/texts.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace app::display::panel {

namespace {

// A level line, dashed, labelled above it, or below it where there is no
// room.
void reference(ImDrawList *draw, ImVec2 lo, ImVec2 hi, float y, const sim::Colour &c, Text label,
               double value, bool above) {
    const float scale = ImGui::GetFontSize() / 20.0F; // the dashes grow with the text
    for (float x = lo.x; x < hi.x; x += (chartleveldash + chartlevelgap) * scale) {
        draw->AddLine({x, y}, {std::min(hi.x, x + chartleveldash * scale), y}, colour(c), 1.5F);
    }
    const std::string line = std::string(text(label)) + " " + localnumber("%.3g", value);
    const float h = ImGui::GetTextLineHeight();
    if (probing()) {
        notefit(line, ImGui::CalcTextSize(line.c_str()).x, h, hi.x - lo.x - 4.0F, h);
    }
    if (above && y - h < lo.y) {
        above = false;
    } else if (!above && y + h > hi.y) {
        above = true;
    }
    draw->AddText({lo.x + 4.0F, above ? y - h : y + 1.0F}, colour(c), line.c_str());
}

} // namespace

void drawdistancechart(const FrameView &frame, float width, float below) {
    const Palette &colours = palette(frame.theme);
    const PanelNumbers &numbers = *frame.numbers;
    ImGui::PushStyleColor(ImGuiCol_Text, colour(colours.dimtext));
    ImGui::PushTextWrapPos(ImGui::GetCursorPosX() + width);
    ImGui::TextWrapped("%s", fill(Text::charttitle, {localnumber("%.0f", plotwindow)}).c_str());
    ImGui::PopTextWrapPos();
    ImGui::PopStyleColor();
    // Six lines tall, less (down to four, room for both labels) where the
    // panel, where it stands, would otherwise reach past the bottom edge
    // with what comes `below` the chart: the chart gives way before the
    // panel has to scroll. Its height comes from where the chart stands in
    // the panel's content, as laid out, never from where the scrolling
    // puts it on the screen: a chart that grew as the panel scrolled down
    // pushed what comes under it (About) out of reach.
    const ImGuiStyle &style = ImGui::GetStyle();
    const float line = ImGui::GetTextLineHeight();
    const float laidout = ImGui::GetWindowPos().y + ImGui::GetCursorPosY(); // unscrolled
    const float room =
        ImGui::GetIO().DisplaySize.y - 2.0F * style.WindowPadding.y - laidout - below;
    const ImVec2 size{width, std::clamp(std::floor(room), line * 4.0F, line * 6.0F)};
    const ImVec2 lo = ImGui::GetCursorScreenPos();
    const ImVec2 hi{lo.x + size.x, lo.y + size.y};
    ImGui::Dummy(size);
    ImDrawList *draw = ImGui::GetWindowDrawList();
    draw->AddRectFilled(lo, hi, colour(colours.background));

    const PlotScale &scale = numbers.chartscale;
    const float inner = size.y - 4.0F;
    auto ypos = [&](double v) {
        const double f = (v - scale.lo) / (scale.hi - scale.lo);
        return hi.y - 2.0F - static_cast<float>(std::clamp(f, 0.0, 1.0)) * inner;
    };
    if (const std::optional<PlotReference> &ref = numbers.chartlines) {
        // Apoapsis labelled above its line and periapsis below its own, so
        // the two labels stay apart on a nearly circular orbit.
        reference(draw, lo, hi, ypos(ref->periapsis), colours.chartperiapsis, Text::periapsis,
                  ref->periapsis, false);
        if (ref->apoapsis) {
            reference(draw, lo, hi, ypos(*ref->apoapsis), colours.chartapoapsis, Text::apoapsis,
                      *ref->apoapsis, true);
        }
    }
    static std::vector<ImVec2> points;
    points.clear();
    const std::size_t n = numbers.chart.size();
    const float dx =
        numbers.chartcapacity > 1 ? size.x / static_cast<float>(numbers.chartcapacity - 1) : 0.0F;
    for (std::size_t i = 0; i < n; ++i) {
        points.push_back({hi.x - static_cast<float>(n - 1 - i) * dx, ypos(numbers.chart[i])});
    }
    if (points.size() >= 2) {
        draw->AddPolyline(points.data(), static_cast<int>(points.size()), colour(colours.trail),
                          ImDrawFlags_None, 2.0F);
    }
}

} // namespace app::display::panel
