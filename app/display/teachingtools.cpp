#include "teachingtools.h"

#include "app/commands.h"
#include "app/display/about.h"
#include "app/distanceplot.h"
#include "app/kickpreview.h"
#include "app/lesson.h"
#include "app/numbers.h"
#include "app/palette.h"
#include "app/panelcontrols.h"
#include "app/panelfocus.h"
#include "app/readout.h"
#include "app/textfit.h"
#include "app/texts.h"
#include "app/timecontrol.h"
#include "app/vectors.h"
#include "sim/bodies.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <imgui.h>
#include <string>
#include <string_view>
#include <vector>

namespace app::display {

namespace {

// Large enough to hit with a finger.
constexpr float minimumtarget = 44.0F;

// Touch targets scale with the text, which follows the monitor's scale.
float touchtarget() {
    return std::max(minimumtarget, ImGui::GetFontSize() * 2.2F);
}

ImU32 colour(const sim::Colour &c, float alpha = 1.0F) {
    return ImGui::ColorConvertFloat4ToU32({c.r, c.g, c.b, alpha});
}

// A button of a given size, its label checked to fit (textfit.h).
bool button(const std::string &label, ImVec2 size) {
    const ImVec2 room{size.x - 2.0F * ImGui::GetStyle().FramePadding.x, size.y};
    const ImVec2 need = ImGui::CalcTextSize(label.c_str(), nullptr, true);
    notefit(label.substr(0, label.find("###")), need.x, need.y, room.x, room.y);
    return ImGui::Button(label.c_str(), size);
}

// A button drawn as pressed while `on`.
bool togglebutton(const std::string &label, bool on, ImVec2 size) {
    if (on) {
        ImGui::PushStyleColor(ImGuiCol_Button, ImGui::GetStyleColorVec4(ImGuiCol_ButtonActive));
    }
    const bool pressed = button(label, size);
    if (on) {
        ImGui::PopStyleColor();
    }
    return pressed;
}

// The command named by key-down event `key`, or null.
const Command *findcommand(std::string_view key) {
    const auto c = std::find_if(app::commands.begin(), app::commands.end(),
                                [key](const Command &cmd) { return key == cmd.key; });
    return c != app::commands.end() ? &*c : nullptr;
}

// A ring round the control just drawn, just outside it, while it has the
// keyboard focus (WCAG 2.4.7): as thick as a stroke of the text.
void focusring(std::size_t index, const Palette &colours) {
    if (app::panelfocus != static_cast<int>(index)) {
        return;
    }
    const float thickness = std::max(2.0F, std::round(ImGui::GetFontSize() / 8.0F));
    const float out = thickness * 0.5F;
    const ImVec2 lo = ImGui::GetItemRectMin(), hi = ImGui::GetItemRectMax();
    ImDrawList *draw = ImGui::GetWindowDrawList();
    // Past the control's edge, where the panel clips at its padding.
    draw->PushClipRect({lo.x - thickness, lo.y - thickness}, {hi.x + thickness, hi.y + thickness});
    draw->AddRect({lo.x - out, lo.y - out}, {hi.x + out, hi.y + out}, colour(colours.focusring),
                  ImGui::GetStyle().FrameRounding, ImDrawFlags_None, thickness);
    draw->PopClipRect();
}

ControlSpots spots;
std::array<ControlSpot, panelcontrols.size()> laidout; // at this layout

// After drawing control `index` of the table: its command queued when it
// was clicked, its ring while it has the keyboard focus, and where it is.
void finish(std::size_t index, bool clicked, const Palette &colours) {
    if (clicked) {
        app::presscontrol(index);
    }
    focusring(index, colours);
    const ImVec2 lo = ImGui::GetItemRectMin(), hi = ImGui::GetItemRectMax();
    laidout[index] = {true, (lo.x + hi.x) * 0.5F, (lo.y + hi.y) * 0.5F};
}

// The controls that give a key's event, and Whole orbit beside the reset:
// the five commands, each labelled with its key and action, two to a row
// as the keys pair up: Up Down, Left Right, then 1.
void commandbuttons(float width, float height, const Palette &colours) {
    std::size_t drawn = 0;
    for (std::size_t i = 0; i < panelcontrols.size(); ++i) {
        const PanelControl &p = panelcontrols[i];
        const Command *c = p.key != nullptr ? findcommand(p.key) : nullptr;
        const bool whole = p.key == nullptr && p.control.kind == ControlKind::wholeorbit;
        if (c == nullptr && !whole) {
            continue;
        }
        const std::string label =
            whole ? text(p.name) + std::string("###") + p.id
                  : std::string(c->keylabel) + "\n" + text(c->name) + "###" + p.id;
        if (drawn++ % 2 == 1) {
            ImGui::SameLine();
        }
        finish(i, button(label, {width, height}), colours);
    }
}

// The other controls, in the table's order: Pause and Step side by side,
// the speeds in a row under their name, then the check boxes.
void othercontrols(const FrameView &frame, float width, float target, float rowwidth) {
    const Palette &colours = palette(frame.theme);
    const float spacing = ImGui::GetStyle().ItemSpacing.x;
    const float count = static_cast<float>(speeds.size());
    const ImVec2 speedsize{std::max(target, (rowwidth - (count - 1.0F) * spacing) / count), target};
    bool speedrow = false;
    for (std::size_t i = 0; i < panelcontrols.size(); ++i) {
        const PanelControl &p = panelcontrols[i];
        if (p.key != nullptr) {
            continue;
        }
        const std::string id = std::string("###") + p.id;
        switch (p.control.kind) {
        case ControlKind::togglepause:
            finish(i, button(text(frame.paused ? Text::resume : Text::pause) + id, {width, target}),
                   colours);
            break;
        case ControlKind::step:
            ImGui::SameLine();
            finish(i, button(text(Text::step) + id, {width, target}), colours);
            break;
        case ControlKind::setspeed: {
            if (!speedrow) {
                ImGui::TextUnformatted(text(Text::speedrow));
                speedrow = true;
            } else {
                ImGui::SameLine();
            }
            const SpeedSetting *speed = speedsetting(p.control.speed);
            finish(i,
                   togglebutton((speed != nullptr ? speed->label : "?") + id, controlon(frame, p),
                                speedsize),
                   colours);
            break;
        }
        case ControlKind::wholeorbit:
            break; // beside the reset
        case ControlKind::setlanguage:
            break; // the language menu is drawn apart (drawlanguagemenu)
        case ControlKind::togglepreview:
        case ControlKind::toggletheme:
        case ControlKind::togglevectors:
        case ControlKind::toggleenergy: {
            bool on = controlon(frame, p);
            finish(i, ImGui::Checkbox((text(p.name) + id).c_str(), &on), colours);
            if (p.control.kind == ControlKind::togglevectors && frame.showvectors) {
                // The arrows' scales, under the box.
                ImGui::PushStyleColor(ImGuiCol_Text, colour(colours.dimtext));
                ImGui::PushTextWrapPos(ImGui::GetCursorPosX() + rowwidth);
                ImGui::TextWrapped("%s", fill(Text::arrowscales, {localnumber("%g", velocityscale),
                                                                  localnumber("%g", pullscale)})
                                             .c_str());
                ImGui::PopTextWrapPos();
                ImGui::PopStyleColor();
            }
            break;
        }
        }
    }
}

// The preview table's columns: the widest key or heading, then the widest
// of a usual number ("%.3g": 0.123, 64.3) or a word in each, with the
// cells' padding.
constexpr const char *widestnumber = "0.000";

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

// The four kicks' orbits in numbers, beside their drawing in the scene.
// As wide as the buttons, so the panel keeps its width and its buttons
// stay put when the table opens.
// The numbers are taken afresh with the readout's (a few times a second and
// at once after a command), like the chart's, so the panel's cached picture
// stays valid in between.
void previewtable(const FrameView &frame, float width, unsigned long long refresh) {
    static std::array<KickPreview, 4> previews;
    static unsigned long long taken = ~0ULL;
    if (refresh != taken) {
        previews = kickpreviews(*frame.central, *frame.test);
        taken = refresh;
    }
    if (!ImGui::BeginTable("previews", 3, ImGuiTableFlags_None, {width, 0.0F})) {
        return;
    }
    ImGui::TableSetupColumn(text(Text::previewkick), ImGuiTableColumnFlags_WidthFixed);
    ImGui::TableSetupColumn(text(Text::previewperiapsis));
    ImGui::TableSetupColumn(text(Text::previewapoapsis));
    ImGui::TableHeadersRow();
    for (const KickPreview &p : previews) {
        const Command *c = findcommand(p.key);
        ImGui::TableNextRow();
        ImGui::TableSetColumnIndex(0);
        ImGui::TextUnformatted(c != nullptr ? c->keylabel : p.key);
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

// The test body's specific energies as bars from a zero line, kinetic
// (the velocity's colour) above it, potential (the pull's) below, and the
// total, which is below zero on a bound orbit; under them Kepler's third
// law on a bound orbit. Taken afresh with the readout, like the chart.
void energychart(const sim::OrbitElements &el, bool frozen, float width, unsigned long long refresh,
                 const Palette &colours) {
    static EnergyBars bars;
    static std::optional<KeplerRatio> kepler;
    static unsigned long long taken = ~0ULL;
    if (refresh != taken) {
        taken = refresh;
        bars = energybars(el);
        kepler = keplerratio(el);
    }
    if (frozen) {
        return;
    }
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
        notefit(line, ImGui::CalcTextSize(line.c_str()).x, h, size.x - 4.0F, h);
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

// A level line labelled above it, or below it where there is no room.
void reference(ImDrawList *draw, ImVec2 lo, ImVec2 hi, float y, const sim::Colour &c, Text label,
               double value, bool above) {
    draw->AddLine({lo.x, y}, {hi.x, y}, colour(c), 1.5F);
    const std::string line = std::string(text(label)) + " " + localnumber("%.3g", value);
    const float h = ImGui::GetTextLineHeight();
    notefit(line, ImGui::CalcTextSize(line.c_str()).x, h, hi.x - lo.x - 4.0F, h);
    if (above && y - h < lo.y) {
        above = false;
    } else if (!above && y + h > hi.y) {
        above = true;
    }
    draw->AddText({lo.x + 4.0F, above ? y - h : y + 1.0F}, colour(c), line.c_str());
}

// What the chart shows, taken afresh with the readout (a few times a second
// and at once after a command): a chart redrawn at every step would make
// the overlay's cached picture stale at every frame.
struct ChartSnapshot {
    std::optional<PlotReference> ref;
    PlotScale scale;
    std::vector<float> samples; // oldest first
    std::size_t capacity = 0;
    unsigned long long taken = ~0ULL;
};

const ChartSnapshot &chartsnapshot(const sim::OrbitElements &el, bool frozen,
                                   unsigned long long refresh) {
    static ChartSnapshot snap;
    const DistancePlot &plot = app::distanceplot;
    if (refresh != snap.taken) {
        snap.taken = refresh;
        snap.ref = plotreference(el, frozen);
        snap.scale = plotscale(plot, snap.ref);
        snap.capacity = plot.capacity();
        snap.samples.clear();
        for (std::size_t i = 0; i < plot.size(); ++i) {
            snap.samples.push_back(plot.sample(i));
        }
    }
    return snap;
}

// The distance over the last time window: the newest sample at the right
// edge, with the predicted periapsis and apoapsis as level lines.
void distancechart(const sim::OrbitElements &el, bool frozen, float width, float below,
                   unsigned long long refresh, const Palette &colours) {
    ImGui::PushStyleColor(ImGuiCol_Text, colour(colours.dimtext));
    ImGui::PushTextWrapPos(ImGui::GetCursorPosX() + width);
    ImGui::TextWrapped("%s", fill(Text::charttitle, {localnumber("%.0f", plotwindow)}).c_str());
    ImGui::PopTextWrapPos();
    ImGui::PopStyleColor();
    // Six lines tall, less (down to four, room for both labels) where the panel, even risen to
    // the top edge, would otherwise reach past the bottom edge with what
    // comes `below` the chart.
    const ImGuiStyle &style = ImGui::GetStyle();
    const float line = ImGui::GetTextLineHeight();
    const float above = ImGui::GetCursorScreenPos().y - ImGui::GetWindowPos().y;
    const float room = ImGui::GetIO().DisplaySize.y - 3.0F * style.WindowPadding.y - above - below;
    const ImVec2 size{width, std::clamp(std::floor(room), line * 4.0F, line * 6.0F)};
    const ImVec2 lo = ImGui::GetCursorScreenPos();
    const ImVec2 hi{lo.x + size.x, lo.y + size.y};
    ImGui::Dummy(size);
    ImDrawList *draw = ImGui::GetWindowDrawList();
    draw->AddRectFilled(lo, hi, colour(colours.background));

    const ChartSnapshot &snap = chartsnapshot(el, frozen, refresh);
    const PlotScale &scale = snap.scale;
    const float inner = size.y - 4.0F;
    auto ypos = [&](double v) {
        const double f = (v - scale.lo) / (scale.hi - scale.lo);
        return hi.y - 2.0F - static_cast<float>(std::clamp(f, 0.0, 1.0)) * inner;
    };
    if (snap.ref) {
        // Apoapsis labelled above its line and periapsis below its own, so
        // the two labels stay apart on a nearly circular orbit.
        reference(draw, lo, hi, ypos(snap.ref->periapsis), colours.chartperiapsis, Text::periapsis,
                  snap.ref->periapsis, false);
        if (snap.ref->apoapsis) {
            reference(draw, lo, hi, ypos(*snap.ref->apoapsis), colours.chartapoapsis,
                      Text::apoapsis, *snap.ref->apoapsis, true);
        }
    }
    static std::vector<ImVec2> points;
    points.clear();
    const std::size_t n = snap.samples.size();
    const float dx = snap.capacity > 1 ? size.x / static_cast<float>(snap.capacity - 1) : 0.0F;
    for (std::size_t i = 0; i < n; ++i) {
        points.push_back({hi.x - static_cast<float>(n - 1 - i) * dx, ypos(snap.samples[i])});
    }
    if (points.size() >= 2) {
        draw->AddPolyline(points.data(), static_cast<int>(points.size()), colour(colours.trail),
                          ImDrawFlags_None, 2.0F);
    }
}

} // namespace

void pushtitlebarsize() {
#ifdef __EMSCRIPTEN__
    const float target = touchtarget();
    ImGui::PushStyleVar(ImGuiStyleVar_FramePadding,
                        {ImGui::GetStyle().FramePadding.x, (target - ImGui::GetFontSize()) * 0.5F});
#endif
}

void poptitlebarsize() {
#ifdef __EMSCRIPTEN__
    ImGui::PopStyleVar();
#endif
}

bool narrowwindow() {
    return ImGui::GetIO().DisplaySize.x < 36.0F * ImGui::GetFontSize();
}

void drawlanguagemenu() {
    const float target = touchtarget();
    const ImGuiStyle &style = ImGui::GetStyle();
    const LanguageInfo &now = languageinfo(language());
    ImGui::PushStyleVar(ImGuiStyleVar_FramePadding,
                        {style.FramePadding.x, (target - ImGui::GetFontSize()) * 0.5F});
    bool first = true;
    for (const LanguageInfo &l : languages) {
        if (!l.offered) {
            continue;
        }
        if (!first) {
            ImGui::SameLine();
        }
        first = false;
        const float width =
            std::max(target, ImGui::CalcTextSize(l.shortname).x + 2.0F * style.FramePadding.x);
        if (togglebutton(std::string(l.shortname) + "###language-" + l.code, l.id == now.id,
                         {width, target})) {
            queuecontrol({ControlKind::setlanguage, Speed::full, l.id});
        }
    }
    ImGui::PopStyleVar();
}

ToolsWindow drawteachingtools(const FrameView &frame, unsigned long long refresh) {
    const ImGuiStyle &style = ImGui::GetStyle();
    const float target = touchtarget();
    float widest = 0.0F; // of the texts on the buttons of half the row
    for (const app::Command &c : app::commands) {
        widest = std::max(
            {widest, ImGui::CalcTextSize(text(c.name)).x, ImGui::CalcTextSize(c.keylabel).x});
    }
    for (const Text t : {Text::pause, Text::resume, Text::step}) {
        widest = std::max(widest, ImGui::CalcTextSize(text(t)).x);
    }
    for (const PanelControl &p : panelcontrols) {
        if (p.key == nullptr && p.control.kind == ControlKind::wholeorbit) {
            widest = std::max(widest, ImGui::CalcTextSize(text(p.name)).x);
        }
    }
    // Two such buttons to a row, and at least as wide as the preview table
    // needs; the row at least as wide as the speeds' buttons need.
    const float half = std::max({target, widest + 2.0F * style.FramePadding.x,
                                 (previewtablewidth() - style.ItemSpacing.x) * 0.5F});
    float speedlabel = 0.0F;
    for (const SpeedSetting &s : speeds) {
        speedlabel = std::max(speedlabel, ImGui::CalcTextSize(s.label).x);
    }
    const float speedcount = static_cast<float>(speeds.size());
    const float rowwidth =
        std::max(2.0F * half + style.ItemSpacing.x,
                 speedcount * std::max(target, speedlabel + 2.0F * style.FramePadding.x) +
                     (speedcount - 1.0F) * style.ItemSpacing.x);
    const float commandheight =
        std::max(target, 2.0F * ImGui::GetTextLineHeight() + 2.0F * style.FramePadding.y);

    // A column at the right edge, clear of the orbits about the middle and
    // below the banners; its top stays put so the buttons do not move when
    // the preview table opens, unless the panel (as tall as at the last
    // frame) would then reach past the bottom edge: it then rises as far as
    // it must, up to the top edge.
    static float lastheight = 0.0F;
    const ImVec2 display = ImGui::GetIO().DisplaySize;
    const float top =
        std::max(style.WindowPadding.y,
                 std::min(display.y * 0.1F, display.y - lastheight - style.WindowPadding.y));
    ImGui::SetNextWindowPos({display.x - style.WindowPadding.x, top}, ImGuiCond_Always,
                            {1.0F, 0.0F});
    // On a phone-sized screen both panels start folded, leaving the view free.
    ImGui::SetNextWindowCollapsed(narrowwindow(), ImGuiCond_FirstUseEver);
    pushtitlebarsize();
    const bool open =
        ImGui::Begin((std::string(text(Text::toolstitle)) + "###tools").c_str(), nullptr,
                     ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoSavedSettings |
                         ImGuiWindowFlags_NoFocusOnAppearing);
    poptitlebarsize();
    laidout = {};
    if (open) { // not folded away
        commandbuttons(half, commandheight, palette(frame.theme));
        // Every control as tall as a fingertip.
        ImGui::PushStyleVar(ImGuiStyleVar_FramePadding,
                            {style.FramePadding.x, (target - ImGui::GetFontSize()) * 0.5F});
        ImGui::Separator();
        othercontrols(frame, half, target, rowwidth);
        ImGui::PopStyleVar();
        if (frame.previewkicks && !frame.frozen) {
            previewtable(frame, rowwidth, refresh);
        }
        if (frame.showenergy) {
            ImGui::Separator();
            energychart(frame.orbit, frame.frozen, rowwidth, refresh, palette(frame.theme));
        }
        ImGui::Separator();
        // Under the chart, the About button.
        const float below = target + 2.0F * style.ItemSpacing.y;
        distancechart(frame.orbit, frame.frozen, rowwidth, below, refresh, palette(frame.theme));
        ImGui::Separator();
        if (button(std::string(text(Text::about)) + "###about", {rowwidth, target})) {
            openabout();
        }
    }
    if (laidout != spots.at) {
        spots.at = laidout;
        ++spots.revision;
    }
    const ImVec2 pos = ImGui::GetWindowPos(), extent = ImGui::GetWindowSize();
    lastheight = extent.y;
    const ToolsWindow window{pos.x, pos.y, extent.x, extent.y};
    ImGui::End();
    return window;
}

const ControlSpots &controlspots() {
    return spots;
}

} // namespace app::display
