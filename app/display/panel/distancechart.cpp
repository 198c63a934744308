// The distance over the last time window: the newest sample at the right
// edge, with the predicted periapsis and apoapsis as level lines.
#include "app/display/panel/parts.h"

#include "app/display/probe.h"
#include "app/teaching/chartlabels.h"
#include "app/teaching/distanceplot.h"
#include "app/texts/numbers.h"
#include "app/texts/textfit.h"
#include "app/texts/texts.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace app::display::panel {

namespace {

// A level line, dashed.
void level(ImDrawList *draw, ImVec2 lo, ImVec2 hi, float y, const sim::Colour &c) {
    const float scale = ImGui::GetFontSize() / 20.0F; // the dashes grow with the text
    for (float x = lo.x; x < hi.x; x += (chartleveldash + chartlevelgap) * scale) {
        draw->AddLine({x, y}, {std::min(hi.x, x + chartleveldash * scale), y}, colour(c), 1.5F);
    }
}

// A level's label, its top edge at `top`, noted where it is wider than
// the chart.
void levellabel(ImDrawList *draw, ImVec2 lo, ImVec2 hi, float top, const sim::Colour &c,
                const std::string &line) {
    const float h = ImGui::GetTextLineHeight();
    if (probing()) {
        notefit(line, ImGui::CalcTextSize(line.c_str()).x, h, hi.x - lo.x - 4.0F, h);
    }
    draw->AddText({lo.x + 4.0F, top}, colour(c), line.c_str());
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
        // Apoapsis labelled above its line and periapsis below its own, one
        // over the other where they would meet, and one label for both on
        // a circle (chartlabels.h).
        const float yperi = ypos(ref->periapsis);
        const std::string peri = localnumber("%.3g", ref->periapsis);
        const std::string apo = ref->apoapsis ? localnumber("%.3g", *ref->apoapsis) : "";
        level(draw, lo, hi, yperi, colours.chartperiapsis);
        ChartLabelsAsk ask{lo.y,
                           hi.y,
                           yperi,
                           std::nullopt,
                           ImGui::GetTextLineHeight(),
                           ref->apoapsis && apo == peri};
        if (ref->apoapsis) {
            ask.apoapsis = ypos(*ref->apoapsis);
            level(draw, lo, hi, *ask.apoapsis, colours.chartapoapsis);
        }
        const ChartLabels at = chartlabels(ask);
        levellabel(draw, lo, hi, at.periapsis, colours.chartperiapsis,
                   at.joined ? fill(Text::chartapsesjoined, {peri})
                             : std::string(text(Text::periapsis)) + " " + peri);
        if (at.apoapsis) {
            const std::string line = std::string(text(Text::apoapsis)) + " " + apo;
            levellabel(draw, lo, hi, *at.apoapsis, colours.chartapoapsis, line);
            // Its room reaches down to the periapsis's label, which no
            // text may overprint.
            if (probing()) {
                const float h = ImGui::GetTextLineHeight();
                notefit(line, ImGui::CalcTextSize(line.c_str()).x, h, hi.x - lo.x - 4.0F,
                        std::abs(at.periapsis - *at.apoapsis));
            }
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
