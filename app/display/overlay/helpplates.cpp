/*
 * Lays out and paints plates straight into a given Dear ImGui draw list, without opening windows.
 * For the colour key, the entries are measured first, then the plate is sized and painted bottom
 * up from its corner, then the rows are filled in from the point the plate hands back. Sizes come
 * afresh from the current font and style on each call, so measuring and drawing agree only while
 * both stay the same. The drawing functions return the rectangle they covered, in the coordinates
 * a later click is tested against.
 */
#include "app/display/overlay/helpplates.h"

#include "app/controls/panelcontrols.h"
#include "app/frame/colourkey.h"
#include "app/scene/palette.h"
#include "app/texts/texts.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace app::display {

namespace {

// The opacity comes from `alpha` alone; a caller that gives none gets an opaque colour.
ImU32 u32(const sim::Colour &c, float alpha = 1.0F) {
    return ImGui::ColorConvertFloat4ToU32({c.r, c.g, c.b, alpha});
}

// The sample of entry `e` in the box from `lo` to `hi`, drawn as the scene
// draws its line or body, `width` pixels thick.
void sample(ImDrawList *draw, const KeyEntry &e, ImVec2 lo, ImVec2 hi, float width) {
    // One whole-pixel height serves every kind of sample, so lines, arrows and discs sit level in
    // their rows.
    const float y = std::round((lo.y + hi.y) * 0.5F);
    const float length = hi.x - lo.x;
    switch (e.sample) {
    case KeySample::solid:
        draw->AddLine({lo.x, y}, {hi.x, y}, u32(e.colour, e.opacity), width);
        break;
    case KeySample::fading: {
        // Older to the left: fainter, as the trail is towards its end.
        constexpr int pieces = 6;
        for (int i = 0; i < pieces; ++i) {
            // Dividing by `pieces - 1` lets the last piece reach full strength, while positions
            // divide by `pieces` to fill the box. The square steepens the fade: with an opacity of
            // 0.5, alpha runs from 0.25 at the left to 1 at the right.
            const float a = e.opacity + (1.0F - e.opacity) * static_cast<float>(i) / (pieces - 1);
            draw->AddLine({lo.x + length * static_cast<float>(i) / pieces, y},
                          {lo.x + length * static_cast<float>(i + 1) / pieces, y},
                          u32(e.colour, a * a), width);
        }
        break;
    }
    case KeySample::dashed: {
        float period = 0.0F;
        for (float d : e.dashes) {
            period += d;
        }
        // Two periods of the pattern across the sample.
        const float unit = period > 0.0F ? length / (2.0F * period) : length;
        float x = lo.x;
        // The lengths are relative: dashes {4, 2} over 48 pixels give a period of 6 and a unit of
        // 4, so 16 drawn and 8 left blank, twice. Testing the period here also keeps an empty
        // pattern from reaching the modulo by its size.
        for (int i = 0; x < hi.x && period > 0.0F; ++i) {
            const float run = e.dashes[static_cast<std::size_t>(i) % e.dashes.size()] * unit;
            // Drawn or blank goes by the running count, not by the place in the pattern, so a
            // pattern of odd length swaps the two on its second pass.
            if (i % 2 == 0) {
                draw->AddLine({x, y}, {std::min(x + run, hi.x), y}, u32(e.colour, e.opacity),
                              width);
            }
            x += run;
        }
        break;
    }
    case KeySample::arrow: {
        const float head = (hi.y - lo.y) * 0.45F;
        // The shaft stops one `head` short of the tip, while the triangle's base lies 1.4 back, so
        // the two overlap and the thick line never pokes out beside the point.
        draw->AddLine({lo.x, y}, {hi.x - head, y}, u32(e.colour), width * 1.5F);
        draw->AddTriangleFilled({hi.x, y}, {hi.x - head * 1.4F, y - head},
                                {hi.x - head * 1.4F, y + head}, u32(e.colour));
        break;
    }
    case KeySample::disc: {
        const float r = (hi.y - lo.y) * 0.32F;
        draw->AddCircleFilled({(lo.x + hi.x) * 0.5F, y}, r, u32(e.colour), 20);
        break;
    }
    }
}

// A small triangle before a fold's title: pointing down while unfolded,
// right while folded, as the panels' title bars show it.
void foldmark(ImDrawList *draw, ImVec2 at, float size, bool open, ImU32 colour) {
    // Half the mark's width: at a size of 20 the unfolded triangle is 12 wide and reaches from 3.6
    // above `at` to 4.8 below.
    const float h = size * 0.3F;
    if (open) {
        draw->AddTriangleFilled({at.x - h, at.y - h * 0.6F}, {at.x + h, at.y - h * 0.6F},
                                {at.x, at.y + h * 0.8F}, colour);
    } else {
        draw->AddTriangleFilled({at.x - h * 0.6F, at.y - h}, {at.x - h * 0.6F, at.y + h},
                                {at.x + h * 0.8F, at.y}, colour);
    }
}

// A plate with its fold's mark and `title`, its bottom left at `corner`,
// rows of `rows` height beneath the title when open. Returns the plate's
// rectangle and where its rows start.
struct Plate {
    OverlayArea area;
    ImVec2 rows;
};
// Kept apart from the drawing so that a plate can be measured before it is placed. Folded, `rows`
// counts for nothing: with padding 8, a title 13 high, spacing 4 and rows 40 high, the plate is 73
// high open and 29 folded.
ImVec2 foldplatesize(const char *title, bool open, ImVec2 rows) {
    const ImGuiStyle &style = ImGui::GetStyle();
    const ImVec2 pad = style.WindowPadding;
    const ImVec2 titlesize = ImGui::CalcTextSize(title);
    const float mark = ImGui::GetFontSize() * 1.1F;
    return {std::max(mark + titlesize.x, open ? rows.x : 0.0F) + 2 * pad.x,
            titlesize.y + (open ? rows.y + style.ItemSpacing.y : 0.0F) + 2 * pad.y};
}

Plate foldplate(ImDrawList *draw, const Palette &colours, ImVec2 corner, const char *title,
                bool open, ImVec2 rows) {
    const ImGuiStyle &style = ImGui::GetStyle();
    const float size = ImGui::GetFontSize();
    const ImVec2 pad = style.WindowPadding;
    const ImVec2 titlesize = ImGui::CalcTextSize(title);
    const float mark = size * 1.1F;
    const auto [width, height] = foldplatesize(title, open, rows);
    // The plate grows upwards from `corner`, so folding it leaves its bottom edge where it was, to
    // within the rounding.
    const ImVec2 min{std::round(corner.x), std::round(corner.y - height)};
    const ImVec2 max{min.x + width, min.y + height};
    draw->AddRectFilled(min, max, u32(colours.panel, plateopacity));
    if (style.WindowBorderSize > 0.0F) {
        draw->AddRect(min, max, ImGui::GetColorU32(ImGuiCol_Border), 0.0F, 0,
                      style.WindowBorderSize);
    }
    // The mark's centre at 0.4 of the font size and its half width of 0.3 leave a gap of 0.4
    // before the title, which starts at 1.1.
    foldmark(draw, {min.x + pad.x + size * 0.4F, min.y + pad.y + titlesize.y * 0.5F}, size, open,
             u32(colours.dimtext));
    draw->AddText({min.x + pad.x + mark, min.y + pad.y}, u32(colours.text), title);
    // The rows' start is filled in for a folded plate too, but then lies outside its padded
    // content: draw there only when open.
    return {{min.x, min.y, max.x, max.y},
            {min.x + pad.x, min.y + pad.y + titlesize.y + style.ItemSpacing.y}};
}

// The key's rows: a sample, a gap and the words, one entry a row.
constexpr float samplewidth = 2.4F, samplegap = 0.5F, keyrow = 1.35F; // font sizes

// The widest name sets the width for all rows. At a font size of 20, three entries take 58 pixels
// plus that name across, and 81 down.
ImVec2 keyrows(const std::vector<KeyEntry> &entries) {
    const float size = ImGui::GetFontSize();
    float words = 0.0F;
    for (const KeyEntry &e : entries) {
        words = std::max(words, ImGui::CalcTextSize(text(e.name)).x);
    }
    return {size * (samplewidth + samplegap) + words,
            size * keyrow * static_cast<float>(entries.size())};
}

} // namespace

// Goes through the same measuring functions as drawcolourkey, so a change to the row layout has to
// be made in what they share, or the reserved space and the plate drift apart.
ImVec2 colourkeysize(const FrameView &frame) {
    return foldplatesize(text(Text::keytitle), frame.help.key, keyrows(colourkey(frame)));
}

OverlayArea drawcolourkey(ImDrawList *draw, const FrameView &frame, ImVec2 corner) {
    const Palette &colours = palette(frame.theme);
    const float size = ImGui::GetFontSize();
    const std::vector<KeyEntry> entries = colourkey(frame);
    const float samplepx = size * samplewidth, gap = size * samplegap, row = size * keyrow;
    const ImVec2 rows = keyrows(entries);
    const Plate p = foldplate(draw, colours, corner, text(Text::keytitle), frame.help.key, rows);
    if (frame.help.key) {
        // Follows the scene's line width at this pixel scale, but never falls below one pixel, so
        // thin lines still show.
        const float width = std::max(1.0F, colours.linewidth * frame.pixelscale);
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const float top = p.rows.y + row * static_cast<float>(i);
            // A tenth of the row stays free above and below, which keeps neighbouring arrows and
            // discs apart.
            sample(draw, entries[i], {p.rows.x, top + row * 0.1F},
                   {p.rows.x + samplepx, top + row * 0.9F}, width);
            draw->AddText({p.rows.x + samplepx + gap, top + (row - size) * 0.5F}, u32(colours.text),
                          text(entries[i].name));
        }
    }
    return p.area;
}

OverlayArea drawfoldedlegend(ImDrawList *draw, const FrameView &frame, ImVec2 corner) {
    return foldplate(draw, palette(frame.theme), corner, text(Text::legendview), false, {}).area;
}

// Edges count as inside. The test runs only in the frame the button goes down, so holding it does
// not fold and unfold again and again.
void foldonclick(const OverlayArea &area, ControlKind kind) {
    const ImGuiIO &io = ImGui::GetIO();
    // A click that Dear ImGui claims for one of its own windows is left to it and does not also
    // reach a plate.
    if (!ImGui::IsMouseClicked(ImGuiMouseButton_Left) || io.WantCaptureMouse) {
        return;
    }
    const ImVec2 at = io.MouseClickedPos[ImGuiMouseButton_Left];
    if (at.x < area.x0 || at.x > area.x1 || at.y < area.y0 || at.y > area.y1) {
        return;
    }
    if (const PanelControl *c = findcontrol({kind})) {
        // presscontrol takes an index, which the subtraction yields only because findcontrol's
        // pointer points into `panelcontrols`. With no such control, nothing is pressed.
        presscontrol(static_cast<std::size_t>(c - panelcontrols.data()));
    }
}

OverlayArea drawdescribeplate(ImDrawList *draw, const FrameView &frame, ImVec2 at, float width) {
    const Palette &colours = palette(frame.theme);
    const ImGuiStyle &style = ImGui::GetStyle();
    // At least four font sizes are kept for the words, so the plate can come out wider than
    // `width`: with 60, padding 8 and a font size of 20, the text wraps at 80, not 44.
    const float wrap = std::max(width - 2 * style.WindowPadding.x, ImGui::GetFontSize() * 4.0F);
    const std::string &words = frame.describeplate;
    // Measured with the font, size and wrap that the drawing below uses; if one of them differed,
    // the lines could break elsewhere and spill out of the plate.
    const ImVec2 extent = ImGui::GetFont()->CalcTextSizeA(ImGui::GetFontSize(), FLT_MAX, wrap,
                                                          words.c_str(), nullptr);
    const ImVec2 size{extent.x + 2 * style.WindowPadding.x, extent.y + 2 * style.WindowPadding.y};
    const ImVec2 min{std::round(at.x - size.x * 0.5F), std::round(at.y)};
    const ImVec2 max{min.x + size.x, min.y + size.y};
    draw->AddRectFilled(min, max, u32(colours.panel));
    draw->AddRect(min, max, u32(colours.dimtext), 0.0F, 0, 1.0F);
    draw->AddText(ImGui::GetFont(), ImGui::GetFontSize(),
                  {min.x + style.WindowPadding.x, min.y + style.WindowPadding.y}, u32(colours.text),
                  words.c_str(), nullptr, wrap);
    return {min.x, min.y, max.x, max.y};
}

} // namespace app::display
