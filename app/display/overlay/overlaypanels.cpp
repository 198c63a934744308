#include "app/display/overlay/overlaypanels.h"
#include "app/display/about.h"

#include "app/display/overlay/helpplates.h"
#include "app/display/panel/panel.h"
#include "app/display/probe.h"
#include "app/play/commands.h"
#include "app/scene/helpshown.h"
#include "app/scene/palette.h"
#include "app/teaching/labelplace.h"
#include "app/texts/textfit.h"
#include "app/texts/texts.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <span>
#include <string>
#include <string_view>

namespace app::display {

ImVec4 imcolour(const sim::Colour &c, float alpha) {
    return {c.r, c.g, c.b, alpha};
}

namespace {

ImU32 u32(const sim::Colour &c, float alpha = 1.0F) {
    return ImGui::ColorConvertFloat4ToU32(imcolour(c, alpha));
}

// A label's plate round `text`: its padding, and its size with it.
float labelpad() {
    return ImGui::GetFontSize() * 0.15F;
}
glm::vec2 labelsize(const char *text) {
    const ImVec2 extent = ImGui::CalcTextSize(text);
    return {extent.x + 2 * labelpad(), extent.y + 2 * labelpad()};
}

// What placelabels is asked for a label of `text` beside `at`, on the
// side `out` points to first (a unit vector in the window, y down): the
// whole plate beyond the line through `at` across the way it goes, so it
// never covers what lies on the other side.
LabelAsk labelask(glm::vec2 at, const char *text, glm::vec2 out = {1.0F, 0.0F}) {
    return {at, out, labelsize(text), ImGui::GetFontSize() * 0.5F - labelpad()};
}

// A label of `colour` on its plate `r`, of the panel's colour, which keeps
// it legible where it crosses the trail. Returns the area it covers.
OverlayArea label(ImDrawList *draw, const ScreenRect &r, const char *text, const Palette &colours,
                  const sim::Colour &colour) {
    const float pad = labelpad();
    draw->AddRectFilled({r.x0, r.y0}, {r.x1, r.y1}, u32(colours.panel, plateopacity), pad);
    draw->AddText({r.x0 + pad, r.y0 + pad}, u32(colour), text);
    return {r.x0 - 1, r.y0 - 1, r.x1 + 1, r.y1 + 1};
}

// The size of a plate holding `text` at `fontscale` times the text's size,
// wrapped where `room` (pixels wide) is too narrow for one line (the
// plate keeps a padding's width clear of the room's edges on either side),
// and the width it wraps at.
struct PlateSize {
    glm::vec2 size;
    float wrap;
};
PlateSize platesize(const std::string &text, float room, float fontscale = 1.0F) {
    const ImGuiStyle &style = ImGui::GetStyle();
    const float wrap = room - 4 * style.WindowPadding.x;
    const ImVec2 extent = ImGui::GetFont()->CalcTextSizeA(ImGui::GetFontSize() * fontscale, FLT_MAX,
                                                          wrap, text.c_str(), nullptr);
    return {{extent.x + 2 * style.WindowPadding.x, extent.y + 2 * style.WindowPadding.y}, wrap};
}

// Text on a plate at `min`, of `size` and wrapped at `wrap` (platesize),
// at `fontscale` times the text's size: the legend, the banners, the edge
// marker's distance.
ImVec4 plateat(ImDrawList *draw, ImVec2 min, const PlateSize &size, const std::string &text,
               ImU32 background, ImU32 colour, float fontscale = 1.0F) {
    const ImGuiStyle &style = ImGui::GetStyle();
    const ImVec2 max{min.x + size.size.x, min.y + size.size.y};
    draw->AddRectFilled(min, max, background);
    if (style.WindowBorderSize > 0.0F) {
        draw->AddRect(min, max, ImGui::GetColorU32(ImGuiCol_Border), 0.0F, 0,
                      style.WindowBorderSize);
    }
    draw->AddText(ImGui::GetFont(), ImGui::GetFontSize() * fontscale,
                  {min.x + style.WindowPadding.x, min.y + style.WindowPadding.y}, colour,
                  text.c_str(), nullptr, size.wrap);
    return {min.x, min.y, max.x, max.y};
}

// Text on a plate, placed so that `pivot` (fractions of its size) falls on
// `at`, wrapped to `room`.
ImVec4 plate(ImDrawList *draw, ImVec2 at, ImVec2 pivot, const std::string &text, float room,
             ImU32 background, ImU32 colour, float fontscale = 1.0F) {
    const PlateSize size = platesize(text, room, fontscale);
    const ImVec2 min{std::round(at.x - size.size.x * pivot.x),
                     std::round(at.y - size.size.y * pivot.y)};
    return plateat(draw, min, size, text, background, colour, fontscale);
}

// Notes an area of the overlay that reaches past the screen's edge as a
// text that does not fit (textfit.h).
void noteinside(const OverlayArea &a, ImVec2 screen) {
    if (!probing()) {
        return;
    }
    const std::string name = "overlay area at " + std::to_string(static_cast<int>(a.x0)) + "," +
                             std::to_string(static_cast<int>(a.y0));
    notefit(name, a.x1, a.y1, screen.x, screen.y);
    notefit(name, -a.x0, -a.y0, 0.0F, 0.0F);
}

// Notes `text`, drawn over `a`, as not fitting where it reaches out of the
// free rectangle `free` (so over a panel or past the window's edge).
void noteinfree(const std::string &text, const OverlayArea &a, const ScreenRect &free) {
    if (!probing()) {
        return;
    }
    notefit(text, a.x1 - free.x0, a.y1 - free.y0, free.x1 - free.x0, free.y1 - free.y0);
    notefit(text, free.x0 - a.x0, free.y0 - a.y0, 0.0F, 0.0F);
}

// The free rectangles `asks` may stand in: the largest of the window
// `free`, and the largest round each one's anchor, clear of `panels` by
// `margin`.
std::vector<ScreenRect> freesfor(std::span<const LabelAsk> asks, ImVec2 window, float margin,
                                 std::span<const ScreenRect> panels, const ScreenRect &free) {
    std::vector<ScreenRect> frees{free};
    for (const LabelAsk &a : asks) {
        frees.push_back(freerect(window.x, window.y, margin, panels, a.at));
    }
    return frees;
}

// The marker at the edge of the view, in font sizes: its length and width
// (how far its tip stays inside the edges is in edgemarker.h); the
// banners' text, in the text's size.
constexpr float markerlength = 1.4F;
constexpr float markerwidth = 1.1F;
constexpr float bannerscale = 1.25F;

// The arrowhead at `m`, in the test body's colour. Returns the area it
// covers.
OverlayArea drawarrow(ImDrawList *draw, const EdgeMarker &m, const Palette &colours) {
    const float size = ImGui::GetFontSize();
    const ImVec2 along{std::cos(m.angle), std::sin(m.angle)};
    const ImVec2 across{-along.y, along.x};
    const ImVec2 tip{m.x, m.y};
    const float length = size * markerlength, half = size * markerwidth * 0.5F;
    const ImVec2 back{tip.x - along.x * length, tip.y - along.y * length};
    const ImVec2 left{back.x + across.x * half, back.y + across.y * half};
    const ImVec2 right{back.x - across.x * half, back.y - across.y * half};
    draw->AddTriangleFilled(tip, left, right, u32(colours.m3));
    draw->AddTriangle(tip, left, right, u32(colours.background), 1.5F);
    return {std::min({tip.x, left.x, right.x}), std::min({tip.y, left.y, right.y}),
            std::max({tip.x, left.x, right.x}), std::max({tip.y, left.y, right.y})};
}

// The plate of the marker's distance: just beyond the arrow's back, away
// from the edge, first.
LabelAsk markerask(const EdgeMarker &m, const PlateSize &plate) {
    const float size = ImGui::GetFontSize();
    const glm::vec2 along{std::cos(m.angle), std::sin(m.angle)};
    const glm::vec2 back{m.x - along.x * size * markerlength, m.y - along.y * size * markerlength};
    return {back, -along, plate.size, size * 0.4F};
}

} // namespace

OverlayLayout laidout(const OverlayAreas &areas) {
    const ImVec2 size = ImGui::GetIO().DisplaySize;
    OverlayLayout l{size.x, size.y,          ImGui::GetFontSize(), {},
                    {},     areas.legendtop, areas.free,           areas.labels};
    const auto split = areas.opaque.begin() + static_cast<std::ptrdiff_t>(areas.panels);
    l.panels.assign(areas.opaque.begin(), split);
    l.banners.assign(split, areas.opaque.end());
    return l;
}

OverlayAreas drawpanels(const FrameView &frame) {
    const Palette &colours = palette(frame.theme);
    const Readout &readout = frame.numbers->readout;
    beginspots();
    const float pad = ImGui::GetStyle().WindowPadding.x;
    ImGui::SetNextWindowPos({pad, pad}, ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowCollapsed(narrowwindow(), ImGuiCond_FirstUseEver);
    static int focusseen = -1;
    bringfocus(frame, true, focusseen);
    pushtitlebarsize();
    ImGui::Begin((std::string(text(Text::readouttitle)) + "###readout").c_str(), nullptr,
                 ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoSavedSettings);
    poptitlebarsize();
    const ImVec2 panelpos = ImGui::GetWindowPos(), panelsize = ImGui::GetWindowSize();
    const float panelright = panelpos.x + panelsize.x;
    OverlayAreas areas;
    // Folded, the title bar lets the scene show through a little.
    (ImGui::IsWindowCollapsed() ? areas.blended : areas.opaque)
        .push_back({panelpos.x, panelpos.y, panelright, panelpos.y + panelsize.y});
    areas.namedpanels.push_back(
        {"readout", {panelpos.x, panelpos.y, panelright, panelpos.y + panelsize.y}});
    auto area = [](const ImVec4 &r) { return OverlayArea{r.x, r.y, r.z, r.w}; };
    if (ImGui::BeginTable("readout", 2)) {
        const float column =
            ImGui::CalcTextSize((std::string("-0000.00  ") + text(Text::escaping)).c_str()).x;
        for (std::size_t i = 0; i < readout.lines.size(); ++i) {
            const ReadoutLine &line = readout.lines[i];
            ImGui::TableNextRow();
            // A new group starts a little lower, under a thin rule.
            if (i > 0 && readout.lines[i - 1].group != line.group) {
                ImGui::TableSetColumnIndex(0);
                ImGui::Separator();
                ImGui::TableSetColumnIndex(1);
                ImGui::Separator();
                ImGui::TableNextRow();
            }
            ImGui::TableSetColumnIndex(0);
            ImGui::TextColored(imcolour(colours.dimtext), "%s", line.label.c_str());
            ImGui::TableSetColumnIndex(1);
            // Right-aligned, so digits stay put as values change.
            const float width = ImGui::CalcTextSize(line.value.c_str()).x;
            ImGui::SetCursorPosX(ImGui::GetCursorPosX() + std::max(0.0F, column - width));
            ImGui::TextUnformatted(line.value.c_str());
        }
        ImGui::EndTable();
    }
    ImGui::Separator();
    drawlanguagerow(frame);
    drawhelpboxes(frame);
    // Everything else goes into the panel's own list of drawing commands:
    // each further list would cost a software rasteriser a pass over the
    // whole frame (it must finish what it has before the renderer refills
    // its vertex buffer).
    ImDrawList *draw = ImGui::GetWindowDrawList();
    ImGui::End();
    draw->PushClipRectFullScreen();

    // The teaching tools, in a panel of their own at the right edge.
    const ImVec2 size = ImGui::GetIO().DisplaySize;
    const ToolsWindow tools = drawteachingtools(frame);
    areas.opaque.push_back({tools.x, tools.y, tools.x + tools.width, tools.y + tools.height});
    areas.namedpanels.push_back({"tools", areas.opaque.back()});

    // The About window over everything, while it is open.
    const ToolsWindow about = drawabout();
    if (about.width > 0.0F) {
        areas.opaque.push_back({about.x, about.y, about.x + about.width, about.y + about.height});
        areas.namedpanels.push_back({"about", areas.opaque.back()});
    }

    // The legend along the bottom edge, across the window, or wrapped in
    // the width left of the tools' panel where that would reach down to it;
    // folded, its tab in the bottom left corner.
    const std::string legendtext = legend(frame.touch);
    const float fullheight = ImGui::GetFont()
                                 ->CalcTextSizeA(ImGui::GetFontSize(), FLT_MAX, size.x - 4 * pad,
                                                 legendtext.c_str(), nullptr)
                                 .y +
                             2 * ImGui::GetStyle().WindowPadding.y;
    const bool besidetools = tools.y + tools.height + pad > size.y - pad - fullheight;
    const float legendright = besidetools ? std::max(size.x * 0.5F, tools.x - pad) : size.x;
    // The colour key in the bottom left corner, above the legend, or beside
    // it where above it would reach the readout; on a phone-sized screen it
    // starts folded, as the panels do.
    static bool keyfitted = false;
    if (!keyfitted) {
        keyfitted = true;
        if (narrowwindow()) {
            sethelpshown({false, helpshown().legend});
        }
    }
    const ImVec2 keysize = colourkeysize(frame);
    const float legendheight =
        ImGui::GetFont()
            ->CalcTextSizeA(ImGui::GetFontSize(), FLT_MAX, legendright - 4 * pad,
                            legendtext.c_str(), nullptr)
            .y +
        2 * ImGui::GetStyle().WindowPadding.y;
    const bool keybeside = !frame.help.legend || size.y - 3 * pad - legendheight - keysize.y <
                                                     panelpos.y + panelsize.y + pad;
    const float legendleft = keybeside && frame.help.legend ? pad + keysize.x : 0.0F;
    if (frame.help.legend) {
        areas.opaque.push_back(area(plate(draw, {(legendleft + legendright) * 0.5F, size.y - pad},
                                          {0.5F, 1.0F}, legendtext, legendright - legendleft,
                                          u32(colours.panel), u32(colours.dimtext))));
    } else {
        areas.opaque.push_back(drawfoldedlegend(draw, frame, {pad, size.y - pad}));
        foldonclick(areas.opaque.back(), ControlKind::togglelegend);
    }
    areas.legendtop = areas.opaque.back().y0;
    areas.namedpanels.push_back(
        {frame.help.legend ? "legend" : "legend (folded)", areas.opaque.back()});
    const ImVec2 keycorner = !keybeside ? ImVec2{pad, areas.legendtop - pad}
                             : frame.help.legend
                                 ? ImVec2{pad, size.y - pad}
                                 : ImVec2{areas.opaque.back().x1 + pad, size.y - pad};
    areas.opaque.push_back(drawcolourkey(draw, frame, keycorner));
    areas.namedpanels.push_back({"colour key", areas.opaque.back()});
    {
        // Its title folds it.
        OverlayArea title = areas.opaque.back();
        if (frame.help.key) {
            title.y1 = title.y0 + ImGui::GetFontSize() + 2 * ImGui::GetStyle().WindowPadding.y;
        }
        foldonclick(title, ControlKind::togglekey);
    }
    // Both panels, and the legend, whole on the screen.
    for (const OverlayArea &a : areas.opaque) {
        noteinside(a, size);
    }

    areas.panels = areas.opaque.size();

    // The free rectangle, clear of the panels and the legend, that the
    // banners and the labels keep inside.
    const float margin = ImGui::GetFontSize() * markerinset;
    const std::span<const ScreenRect> panels(areas.opaque.data(), areas.panels);
    areas.free = freerect(size.x, size.y, margin, panels);
    const float freewidth = areas.free.x1 - areas.free.x0;

    // A banner at the top of the free rectangle, centred in it and wrapped
    // to its width (the window's where nothing is free).
    auto banner = [&](Text which, const sim::Colour &background, const sim::Colour &colour) {
        const std::string line = text(which);
        const PlateSize bannersize =
            platesize(line, freewidth > 0.0F ? freewidth : size.x, bannerscale);
        const float middle =
            freewidth > 0.0F ? (areas.free.x0 + areas.free.x1) * 0.5F : size.x * 0.5F;
        const ImVec2 min{std::round(middle - bannersize.size.x * 0.5F), areas.free.y0};
        areas.opaque.push_back(
            area(plateat(draw, min, bannersize, line, u32(background), u32(colour), bannerscale)));
        areas.namedpanels.push_back({"banner", areas.opaque.back()});
        noteinfree(line, areas.opaque.back(), areas.free);
    };
    float bannerbottom = areas.free.y0;
    if (readout.frozen) {
        banner(frame.touch ? Text::collisionbannertouch : Text::collisionbanner, colours.collision,
               colours.collisiontext);
        bannerbottom = areas.opaque.back().y1 + pad;
    } else if (frame.labels.escapebanner) {
        banner(frame.touch ? Text::escapebannertouch : Text::escapebanner, colours.escape,
               colours.escapetext);
        bannerbottom = areas.opaque.back().y1 + pad;
    }
    // What Describe said, for a few seconds: in the free rectangle, under a
    // banner (across the window's middle where nothing is free).
    if (!frame.describeplate.empty()) {
        const float x0 = freewidth > 0.0F ? areas.free.x0 : pad;
        const float x1 = freewidth > 0.0F ? areas.free.x1 : size.x - pad;
        areas.opaque.push_back(drawdescribeplate(draw, frame, {(x0 + x1) * 0.5F, bannerbottom},
                                                 std::min(x1 - x0, ImGui::GetFontSize() * 30.0F)));
        areas.namedpanels.push_back({"describe", areas.opaque.back()});
        noteinfree(frame.describeplate, areas.opaque.back(), areas.free);
    }

    // The labels, in order, each where it is clear of the panels, the
    // banners and the labels before it: the marker at the edge of the view
    // (where the test body is, while it is out of view; its arrow at the
    // edge, clear of the panels and the legend, whatever room its distance
    // finds), then periapsis and apoapsis of the predicted orbit. One left
    // out keeps its mark: the arrow, the apsis's dot in the scene.
    std::vector<ScreenRect> keepclear(areas.opaque.begin(), areas.opaque.end());
    if (const auto &marker = frame.labels.marker) {
        const std::string distance = fill(Text::markerdistance, {std::to_string(marker->distance)});
        const PlateSize platesized = platesize(distance, size.x);
        const std::array<LabelAsk, 1> ask{markerask(marker->at, platesized)};
        const OverlayArea arrow = drawarrow(draw, marker->at, colours);
        areas.blended.push_back(arrow);
        areas.labels.push_back(arrow);
        areas.namedlabels.push_back({"marker", arrow});
        if (const auto at =
                placelabels(ask, keepclear, freesfor(ask, size, margin, panels, areas.free))[0]) {
            areas.blended.push_back(
                area(plateat(draw, {at->x0, at->y0}, platesized, distance,
                             u32(colours.panel, plateopacity), u32(colours.text))));
            areas.labels.push_back(*at);
            areas.namedlabels.push_back({"marker", *at});
        }
        keepclear.insert(keepclear.end(), areas.labels.begin(), areas.labels.end());
    }
    const std::array<Text, 2> apsisnames{Text::periapsis, Text::apoapsis};
    std::vector<LabelAsk> asks;
    std::vector<std::size_t> which;
    for (std::size_t i = 0; i < apsisnames.size(); ++i) {
        if (const auto &a = frame.labels.apsides[i]) {
            asks.push_back(labelask({a->at.x, a->at.y}, text(apsisnames[i]), a->out));
            which.push_back(i);
        }
    }
    const std::vector<std::optional<ScreenRect>> placed =
        placelabels(asks, keepclear, freesfor(asks, size, margin, panels, areas.free));
    for (std::size_t k = 0; k < placed.size(); ++k) {
        if (placed[k]) {
            areas.blended.push_back(
                label(draw, *placed[k], text(apsisnames[which[k]]), colours, colours.apsislabel));
            areas.labels.push_back(*placed[k]);
            areas.namedlabels.push_back(
                {which[k] == 0 ? "periapsis" : "apoapsis", areas.blended.back()});
        }
    }
    draw->PopClipRect();
    endspots();
    return areas;
}

void drawmovinglabels(const FrameView &frame, const OverlayLayout &layout, ImDrawList *moving,
                      std::vector<NamedArea> &plates) {
    plates.clear();
    const Palette &colours = palette(frame.theme);
    // Each kick preview labelled by its key, as on the command buttons,
    // clear of the panels, the banners and the labels already placed.
    moving->_ResetForNewFrame(); // with the flags the style set for every list
    moving->PushTextureID(ImGui::GetIO().Fonts->TexID);
    moving->PushClipRectFullScreen();
    std::vector<LabelAsk> asks;
    std::vector<std::size_t> which;
    for (std::size_t i = 0; i < frame.moving.previewkeys.size(); ++i) {
        if (const auto &p = frame.moving.previewkeys[i]) {
            asks.push_back(labelask(*p, kicks[i].keylabel));
            which.push_back(i);
        }
    }
    if (asks.empty()) {
        return;
    }
    std::vector<ScreenRect> keepclear(layout.panels);
    keepclear.insert(keepclear.end(), layout.banners.begin(), layout.banners.end());
    keepclear.insert(keepclear.end(), layout.labels.begin(), layout.labels.end());
    const std::vector<std::optional<ScreenRect>> placed =
        placelabels(asks, keepclear,
                    freesfor(asks, {layout.width, layout.height}, layout.fontsize * markerinset,
                             layout.panels, layout.free));
    for (std::size_t k = 0; k < placed.size(); ++k) {
        if (placed[k]) {
            plates.push_back(
                {kicks[which[k]].keylabel,
                 label(moving, *placed[k], kicks[which[k]].keylabel, colours, colours.preview)});
        }
    }
}

} // namespace app::display
