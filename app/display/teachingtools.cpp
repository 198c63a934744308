#include "teachingtools.h"

#include "app/commands.h"
#include "app/distanceplot.h"
#include "app/kickpreview.h"
#include "app/palette.h"
#include "app/timecontrol.h"
#include "sim/bodies.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <imgui.h>
#include <string>
#include <vector>

namespace app::display {

namespace {

// Large enough to hit with a finger.
constexpr float minimumtarget = 44.0F;

ImU32 colour(const sim::Colour &c, float alpha = 1.0F) {
    return ImGui::ColorConvertFloat4ToU32({c.r, c.g, c.b, alpha});
}

const sim::Colour periapsisline{0.55F, 1.0F, 0.47F};
const sim::Colour apoapsisline{1.0F, 0.72F, 0.30F};

// A button drawn as pressed while `on`.
bool togglebutton(const char *label, bool on, ImVec2 size) {
    if (on) {
        ImGui::PushStyleColor(ImGuiCol_Button, ImGui::GetStyleColorVec4(ImGuiCol_ButtonActive));
    }
    const bool pressed = ImGui::Button(label, size);
    if (on) {
        ImGui::PopStyleColor();
    }
    return pressed;
}

// Returns the width of the row.
float commandbuttons(float target) {
    const float width = std::max(target, ImGui::CalcTextSize("retrograde").x +
                                             2.0F * ImGui::GetStyle().FramePadding.x);
    const float height =
        std::max(target, 2.0F * ImGui::GetTextLineHeight() + ImGui::GetStyle().FramePadding.y);
    for (std::size_t i = 0; i < app::commands.size(); ++i) {
        const app::Command &c = app::commands[i];
        char label[64];
        std::snprintf(label, sizeof label, "%s\n%s##%s", c.keylabel, c.action, c.key);
        if (i > 0) {
            ImGui::SameLine();
        }
        if (ImGui::Button(label, {width, height})) {
            app::queuecommand(c.key);
        }
    }
    const float n = static_cast<float>(app::commands.size());
    return n * width + (n - 1.0F) * ImGui::GetStyle().ItemSpacing.x;
}

void timecontrols(float target) {
    TimeControl &tc = app::timecontrol;
    const ImVec2 size{std::max(target, ImGui::CalcTextSize("Resume").x * 1.4F), target};
    if (ImGui::Button(tc.paused() ? "Resume###pause" : "Pause###pause", size)) {
        tc.togglepause();
    }
    ImGui::SameLine();
    if (ImGui::Button("Step", size)) {
        tc.step();
    }
    ImGui::SameLine();
    ImGui::AlignTextToFramePadding();
    ImGui::TextUnformatted("Speed");
    struct Speed {
        const char *label;
        Slowmotion slow;
    };
    constexpr Speed speeds[] = {
        {"1", Slowmotion::full}, {"1/4", Slowmotion::quarter}, {"1/16", Slowmotion::sixteenth}};
    for (const Speed &s : speeds) {
        ImGui::SameLine();
        const ImVec2 speedsize{std::max(target, ImGui::CalcTextSize("1/16").x * 1.6F), target};
        if (togglebutton(s.label, tc.slowmotion() == s.slow, speedsize)) {
            tc.setslowmotion(s.slow);
        }
    }
}

void reference(ImDrawList *draw, ImVec2 lo, ImVec2 hi, float y, const sim::Colour &c,
               const char *label, double value) {
    draw->AddLine({lo.x, y}, {hi.x, y}, colour(c, 0.9F), 1.5F);
    char text[48];
    std::snprintf(text, sizeof text, "%s %.3g", label, value);
    draw->AddText({lo.x + 4.0F, y - ImGui::GetTextLineHeight()}, colour(c), text);
}

// The distance over the last time window: the newest sample at the right
// edge, with the predicted periapsis and apoapsis as level lines.
void distancechart(const sim::OrbitElements &el, bool frozen, float width) {
    const DistancePlot &plot = app::distanceplot;
    ImGui::TextColored({palette::dimtext.r, palette::dimtext.g, palette::dimtext.b, 1.0F},
                       "Distance from the central body, last %.0f time units", plotwindow);
    const ImVec2 size{width, ImGui::GetTextLineHeight() * 6.0F};
    const ImVec2 lo = ImGui::GetCursorScreenPos();
    const ImVec2 hi{lo.x + size.x, lo.y + size.y};
    ImGui::Dummy(size);
    ImDrawList *draw = ImGui::GetWindowDrawList();
    draw->AddRectFilled(lo, hi, colour(palette::background));

    const std::optional<PlotReference> ref = plotreference(el, frozen);
    const PlotScale scale = plotscale(plot, ref);
    const float inner = size.y - 4.0F;
    auto ypos = [&](double v) {
        const double f = (v - scale.lo) / (scale.hi - scale.lo);
        return hi.y - 2.0F - static_cast<float>(std::clamp(f, 0.0, 1.0)) * inner;
    };
    if (ref) {
        reference(draw, lo, hi, ypos(ref->periapsis), periapsisline, "periapsis", ref->periapsis);
        if (ref->apoapsis) {
            reference(draw, lo, hi, ypos(*ref->apoapsis), apoapsisline, "apoapsis", *ref->apoapsis);
        }
    }
    static std::vector<ImVec2> points;
    points.clear();
    const std::size_t n = plot.size();
    const float dx = plot.capacity() > 1 ? size.x / static_cast<float>(plot.capacity() - 1) : 0.0F;
    for (std::size_t i = 0; i < n; ++i) {
        points.push_back({hi.x - static_cast<float>(n - 1 - i) * dx, ypos(plot.sample(i))});
    }
    if (points.size() >= 2) {
        draw->AddPolyline(points.data(), static_cast<int>(points.size()), colour(palette::trail),
                          ImDrawFlags_None, 2.0F);
    }
}

// The four kicks' orbits in numbers, beside their drawing in the scene.
void previewtable() {
    const std::array<KickPreview, 4> previews = kickpreviews(sim::m2, sim::m3);
    if (!ImGui::BeginTable("previews", 2)) {
        return;
    }
    for (const KickPreview &p : previews) {
        const auto c =
            std::find_if(app::commands.begin(), app::commands.end(),
                         [&p](const Command &cmd) { return cmd.key == std::string(p.key); });
        ImGui::TableNextRow();
        ImGui::TableSetColumnIndex(0);
        ImGui::TextUnformatted(c != app::commands.end() ? c->keylabel : p.key);
        ImGui::TableSetColumnIndex(1);
        char text[96];
        if (!p.valid || p.orbit.degenerate) {
            std::snprintf(text, sizeof text, "%s",
                          p.valid ? "falls straight in or out" : "no direction");
        } else if (p.orbit.bound) {
            std::snprintf(text, sizeof text, "periapsis %.3g  apoapsis %.3g", p.orbit.periapsis,
                          p.orbit.apoapsis);
        } else {
            std::snprintf(text, sizeof text, "periapsis %.3g  escapes", p.orbit.periapsis);
        }
        ImGui::TextUnformatted(text);
    }
    ImGui::EndTable();
}

} // namespace

void drawteachingtools(const sim::OrbitElements &el, bool frozen, float bottom) {
    const ImGuiStyle &style = ImGui::GetStyle();
    // Touch targets scale with the text, which follows the monitor's scale.
    const float target = std::max(minimumtarget, ImGui::GetFontSize() * 2.2F);
    ImGui::SetNextWindowPos({style.WindowPadding.x, bottom}, ImGuiCond_Always, {0.0F, 1.0F});
    ImGui::Begin("Teaching tools", nullptr,
                 ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoSavedSettings |
                     ImGuiWindowFlags_NoFocusOnAppearing);
    const float width = commandbuttons(target);
    timecontrols(target);
    ImGui::PushStyleVar(ImGuiStyleVar_FramePadding,
                        {style.FramePadding.x, (target - ImGui::GetFontSize()) * 0.5F});
    ImGui::Checkbox("Preview kicks", &app::previewkicks);
    ImGui::PopStyleVar();
    if (app::previewkicks && !frozen) {
        previewtable();
    }
    distancechart(el, frozen, width);
    ImGui::End();
}

} // namespace app::display
