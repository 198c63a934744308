#include "app/display/overlay/overlaypanels.h"
#include "app/display/about.h"

#include "app/display/overlay/helpplates.h"
#include "app/display/panel/panel.h"
#include "app/display/probe.h"
#include "app/play/commands.h"
#include "app/scene/helpshown.h"
#include "app/scene/palette.h"
#include "app/texts/textfit.h"
#include "app/texts/texts.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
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

// A label of `colour` with its backing, its left edge a little right of
// `at`; the backing, of the panel's colour, keeps it legible where it
// crosses the trail. Returns the area it covers.
// A label on a plate beside `at`, on the side `out` points to (a unit
// vector in the window, y down; to the right unless told): the whole plate
// lies beyond the line through `at` across `out`, so it never covers what
// lies on the other side.
ImVec4 label(ImDrawList *draw, ImVec2 at, const char *text, const Palette &colours,
             const sim::Colour &colour, ImVec2 out = {1.0F, 0.0F}) {
    const float size = ImGui::GetFontSize();
    const ImVec2 extent = ImGui::CalcTextSize(text);
    const float pad = size * 0.15F;
    const ImVec2 box{extent.x + 2 * pad, extent.y + 2 * pad};
    const float beyond =
        size * 0.5F - pad + 0.5F * (std::abs(out.x) * box.x + std::abs(out.y) * box.y);
    // On whole pixels, so a label stays put, and the cache valid, while the
    // central body sways by less than a pixel.
    const ImVec2 min{std::round(at.x + out.x * beyond - box.x * 0.5F),
                     std::round(at.y + out.y * beyond - box.y * 0.5F)};
    draw->AddRectFilled(min, {min.x + box.x, min.y + box.y}, u32(colours.panel, plateopacity), pad);
    draw->AddText({min.x + pad, min.y + pad}, u32(colour), text);
    return {min.x - 1, min.y - 1, min.x + box.x + 1, min.y + box.y + 1};
}

// Text on a plate, placed so that `pivot` (fractions of its size) falls on
// `at`, at `fontscale` times the text's size: the legend and the banners.
ImVec4 plate(ImDrawList *draw, ImVec2 at, ImVec2 pivot, const std::string &text, float room,
             ImU32 background, ImU32 colour, float fontscale = 1.0F) {
    const ImGuiStyle &style = ImGui::GetStyle();
    const float fontsize = ImGui::GetFontSize() * fontscale;
    // Wrapped where `room` (pixels wide) is too narrow for one line.
    const float wrap = room - 4 * style.WindowPadding.x;
    const ImVec2 extent =
        ImGui::GetFont()->CalcTextSizeA(fontsize, FLT_MAX, wrap, text.c_str(), nullptr);
    const ImVec2 size{extent.x + 2 * style.WindowPadding.x, extent.y + 2 * style.WindowPadding.y};
    const ImVec2 min{std::round(at.x - size.x * pivot.x), std::round(at.y - size.y * pivot.y)};
    const ImVec2 max{min.x + size.x, min.y + size.y};
    draw->AddRectFilled(min, max, background);
    if (style.WindowBorderSize > 0.0F) {
        draw->AddRect(min, max, ImGui::GetColorU32(ImGuiCol_Border), 0.0F, 0,
                      style.WindowBorderSize);
    }
    draw->AddText(ImGui::GetFont(), fontsize,
                  {min.x + style.WindowPadding.x, min.y + style.WindowPadding.y}, colour,
                  text.c_str(), nullptr, wrap);
    return {min.x, min.y, max.x, max.y};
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

// The marker at the edge of the view, in font sizes: its length and width
// (how far its tip stays inside the edges is in edgemarker.h).
constexpr float markerlength = 1.4F;
constexpr float markerwidth = 1.1F;

// The arrowhead at `m`, in the test body's colour, and the distance from
// the central body on a plate just inside it.
OverlayArea drawmarker(ImDrawList *draw, const EdgeMarker &m, long long distance,
                       const Palette &colours) {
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
    const std::string text = fill(Text::markerdistance, {std::to_string(distance)});
    // The plate's centre a little beyond the arrow's back, away from the edge.
    const ImVec2 extent = ImGui::CalcTextSize(text.c_str());
    const float reach =
        length + size * 0.4F + 0.5F * (std::abs(along.x) * extent.x + std::abs(along.y) * extent.y);
    const ImVec2 at{tip.x - along.x * reach, tip.y - along.y * reach};
    const ImVec4 r = plate(draw, at, {0.5F, 0.5F}, text, ImGui::GetIO().DisplaySize.x,
                           u32(colours.panel, plateopacity), u32(colours.text));
    return {std::min(r.x, std::min({tip.x, left.x, right.x})),
            std::min(r.y, std::min({tip.y, left.y, right.y})),
            std::max(r.z, std::max({tip.x, left.x, right.x})),
            std::max(r.w, std::max({tip.y, left.y, right.y}))};
}

} // namespace

OverlayLayout laidout(const OverlayAreas &areas) {
    const ImVec2 size = ImGui::GetIO().DisplaySize;
    OverlayLayout l{size.x, size.y, ImGui::GetFontSize(), {}, {}, areas.legendtop};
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

    // Periapsis and apoapsis of the predicted orbit.
    const std::array<Text, 2> apsisnames{Text::periapsis, Text::apoapsis};
    for (std::size_t i = 0; i < apsisnames.size(); ++i) {
        if (const auto &a = frame.labels.apsides[i]) {
            areas.blended.push_back(area(label(draw, {a->at.x, a->at.y}, text(apsisnames[i]),
                                               colours, colours.apsislabel, {a->out.x, a->out.y})));
            areas.namedlabels.push_back({i == 0 ? "periapsis" : "apoapsis", areas.blended.back()});
        }
    }

    // Where the test body is, while it is out of view: at the edge, clear
    // of the panels and the legend.
    if (const auto &marker = frame.labels.marker) {
        areas.blended.push_back(drawmarker(draw, marker->at, marker->distance, colours));
        areas.namedlabels.push_back({"marker", areas.blended.back()});
    }

    // Banners, centred in the free width between the panels, near the top.
    const float bannerright = std::clamp(tools.x, size.x * 0.5F, size.x);
    ImVec2 bannerat{(std::min(panelright, size.x * 0.5F) + bannerright) * 0.5F, size.y * 0.04F};
    // On a phone-sized screen, under the panels' folded title bars, which
    // stand one under the other across the top.
    if (narrowwindow()) {
        const float folded = 3.0F * ImGui::GetFontSize();
        float below = bannerat.y;
        if (panelsize.y < folded) {
            below = std::max(below, panelpos.y + panelsize.y + pad);
        }
        if (tools.height < folded) {
            below = std::max(below, tools.y + tools.height + pad);
        }
        bannerat.y = below;
    }
    const float bannerroom = 2.0F * std::min(bannerat.x, size.x - bannerat.x);
    float bannerbottom = bannerat.y;
    if (readout.frozen) {
        areas.opaque.push_back(
            area(plate(draw, bannerat, {0.5F, 0.0F},
                       text(frame.touch ? Text::collisionbannertouch : Text::collisionbanner),
                       bannerroom, u32(colours.collision), u32(colours.collisiontext), 1.25F)));
        areas.namedpanels.push_back({"banner", areas.opaque.back()});
        noteinside(areas.opaque.back(), size);
        bannerbottom = areas.opaque.back().y1 + pad;
    } else if (frame.labels.escapebanner) {
        areas.opaque.push_back(
            area(plate(draw, bannerat, {0.5F, 0.0F},
                       text(frame.touch ? Text::escapebannertouch : Text::escapebanner), bannerroom,
                       u32(colours.escape), u32(colours.escapetext), 1.25F)));
        areas.namedpanels.push_back({"banner", areas.opaque.back()});
        noteinside(areas.opaque.back(), size);
        bannerbottom = areas.opaque.back().y1 + pad;
    }
    // What Describe said, for a few seconds: in the free width between the
    // panels, under a banner, never over the readout; below the readout
    // where the width beside it is too narrow.
    if (!frame.describeplate.empty()) {
        const float left = panelright + pad, right = std::min(tools.x, size.x) - pad;
        const bool beside = right - left >= ImGui::GetFontSize() * 16.0F;
        const float x0 = beside ? left : pad;
        const float x1 = beside ? right : size.x - pad;
        const float y =
            beside ? bannerbottom : std::max(bannerbottom, panelpos.y + panelsize.y + pad);
        areas.opaque.push_back(drawdescribeplate(draw, frame, {(x0 + x1) * 0.5F, y},
                                                 std::min(x1 - x0, ImGui::GetFontSize() * 30.0F)));
        areas.namedpanels.push_back({"describe", areas.opaque.back()});
        noteinside(areas.opaque.back(), size);
    }
    draw->PopClipRect();
    endspots();
    return areas;
}

void drawmovinglabels(const FrameView &frame, ImDrawList *moving, std::vector<NamedArea> &plates) {
    plates.clear();
    const Palette &colours = palette(frame.theme);
    // Each kick preview labelled by its key, as on the command buttons.
    moving->_ResetForNewFrame(); // with the flags the style set for every list
    moving->PushTextureID(ImGui::GetIO().Fonts->TexID);
    moving->PushClipRectFullScreen();
    for (std::size_t i = 0; i < frame.moving.previewkeys.size(); ++i) {
        if (const auto &p = frame.moving.previewkeys[i]) {
            const ImVec4 r =
                label(moving, {p->x, p->y}, kicks[i].keylabel, colours, colours.preview);
            plates.push_back({kicks[i].keylabel, {r.x, r.y, r.z, r.w}});
        }
    }
}

} // namespace app::display
