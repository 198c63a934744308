/*
 * Checks which parts of an overlay must be drawn again when one recorded frame follows another,
 * and how those parts are merged. A small record of draw commands is built, a case alters a second
 * one, and changedareas compares the two in both directions; the order of its answers is ignored.
 * joinareas is then run alone on hand-written rectangles, and what it leaves is searched pair by
 * pair for overlaps.
 */
#include "app/display/overlay/overlaychanges.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

using app::display::changedareas;
using app::display::joinareas;
using app::display::DrawRecord;

namespace {

constexpr ImU32 white = 0xFFFFFFFF, red = 0xFF0000FF;
// Expected when the records differ in their number of lists or commands, so that they no longer
// pair off one to one.
const ImVec4 whole{0.0F, 0.0F, 1280.0F, 1080.0F};
const ImVec4 panel{10.0F, 10.0F, 310.0F, 300.0F};

// Appends a filled rectangle, two triangles, to `l`'s buffers; returns the
// number of indices added.
unsigned int quad(DrawRecord::List &l, float x0, float y0, float x1, float y1,
                  ImU32 colour = white) {
    // Taken before the corners are added, so the new indices point at them: a list's second
    // rectangle gets 4, 5, 6, 4, 6, 7.
    const auto base = static_cast<ImDrawIdx>(l.vertices.size());
    for (const ImVec2 p : {ImVec2{x0, y0}, ImVec2{x1, y0}, ImVec2{x1, y1}, ImVec2{x0, y1}}) {
        l.vertices.push_back({p, {0.0F, 0.0F}, colour});
    }
    // Both triangles use the diagonal, corners 0 and 2, so either spans the whole rectangle and a
    // change to one corner marks all of it.
    for (const int k : {0, 1, 2, 0, 2, 3}) {
        l.indices.push_back(static_cast<ImDrawIdx>(base + k));
    }
    return 6;
}

// A panel as Dear ImGui draws it: one list, one command clipped to the
// panel with three rectangles (a background and two numbers), then a
// second command in another texture whose vertices start further on, as
// when a list outgrows 16-bit indices.
DrawRecord frame() {
    DrawRecord r;
    DrawRecord::List &l = r.lists.emplace_back();
    const auto font = reinterpret_cast<ImTextureID>(1);
    const auto chart = reinterpret_cast<ImTextureID>(2);
    unsigned int n = quad(l, 10, 10, 310, 300);
    n += quad(l, 200, 40, 260, 60);
    n += quad(l, 200, 70, 260, 90);
    l.commands.push_back({panel, font, false, 0, 0, n});
    // Read before the chart is added: offset is 12 and start 18. Vertices 0 to 3 are the
    // background, 4 to 7 and 8 to 11 the numbers; the cases pick vertices by these positions.
    const auto offset = static_cast<unsigned int>(l.vertices.size());
    const auto start = static_cast<unsigned int>(l.indices.size());
    quad(l, 20, 200, 120, 280);
    // quad counts from the start of the list, but this command's indices count from its offset:
    // 12, 13, 14, 12, 14, 15 become 0, 1, 2, 0, 2, 3.
    for (std::size_t i = start; i < l.indices.size(); ++i) {
        l.indices[i] = static_cast<ImDrawIdx>(l.indices[i] - offset);
    }
    l.commands.push_back({panel, chart, false, offset, start, 6});
    return r;
}

std::string text(const std::vector<ImVec4> &areas) {
    std::ostringstream s;
    for (const ImVec4 &a : areas) {
        s << '(' << a.x << ',' << a.y << ',' << a.z << ',' << a.w << ')';
    }
    return s.str();
}

// The same rectangles, in any order.
void expectareas(std::vector<ImVec4> got, std::vector<ImVec4> want) {
    auto before = [](const ImVec4 &a, const ImVec4 &b) {
        return std::tie(a.x, a.y, a.z, a.w) < std::tie(b.x, b.y, b.z, b.w);
    };
    std::sort(got.begin(), got.end(), before);
    std::sort(want.begin(), want.end(), before);
    EXPECT_EQ(text(got), text(want));
}

} // namespace

TEST(OverlayChangesTest, OnlyWhatChangedIsDrawnAfresh) {
    struct Case {
        std::string what;
        std::function<void(DrawRecord &)> change;
        std::vector<ImVec4> areas;
    };
    // The return type is spelled out because a plain auto would give back a copy, and the cases
    // would change that instead.
    auto vertex = [](DrawRecord &r, std::size_t i) -> ImDrawVert & {
        return r.lists[0].vertices[i];
    };
    auto movequad = [&](DrawRecord &r, std::size_t first, float dx, float dy) {
        for (std::size_t i = first; i < first + 4; ++i) {
            vertex(r, i).pos.x += dx;
            vertex(r, i).pos.y += dy;
        }
    };
    // An area holds the old and the new place together, clipped: the number moved right by 100
    // spans 200 to 360 and is cut at the panel's 310. Index 999 lies past the 16 vertices, and 12
    // elements from index 18 run past the 24 indices, so the whole rectangle is expected.
    const std::vector<Case> cases = {
        {"nothing", [](DrawRecord &) {}, {}},
        {"a number changed colour",
         [&](DrawRecord &r) {
             for (std::size_t i = 4; i < 8; ++i) {
                 vertex(r, i).col = red;
             }
         },
         {{200, 40, 260, 60}}},
        {"one corner of a number moved",
         [&](DrawRecord &r) { vertex(r, 9).pos.x = 265; },
         {{200, 70, 265, 90}}},
        {"a number moved: where it was and where it is",
         [&](DrawRecord &r) { movequad(r, 4, 0, 100); },
         {{200, 40, 260, 160}}},
        {"its glyph changed", [&](DrawRecord &r) { vertex(r, 5).uv.x = 0.5F; }, {{200, 40, 260, 60}}},
        {"a number went outside the panel: clipped",
         [&](DrawRecord &r) { movequad(r, 8, 100, 0); },
         {{200, 70, 310, 90}}},
        {"a rectangle added to the chart",
         [](DrawRecord &r) {
             DrawRecord::List &l = r.lists[0];
             // The new vertices are 16 to 19; less the offset of 12, their indices become 4 to 7.
             // Raising the count is enough because this command's range ends where they begin.
             l.commands[1].elemcount += quad(l, 50, 50, 60, 60);
             for (std::size_t i = l.indices.size() - 6; i < l.indices.size(); ++i) {
                 l.indices[i] = static_cast<ImDrawIdx>(l.indices[i] - l.commands[1].vtxoffset);
             }
         },
         {{50, 50, 60, 60}}},
        {"a rectangle gone",
         [](DrawRecord &r) { r.lists[0].commands[0].elemcount -= 6; },
         {{200, 70, 260, 90}}},
        {"the chart, after the vertex offset",
         [&](DrawRecord &r) { movequad(r, 12, 0, -100); },
         {{20, 100, 120, 280}}},
        {"two commands far apart: a rectangle each",
         [&](DrawRecord &r) {
             vertex(r, 4).col = red;
             vertex(r, 12).col = red;
         },
         {{200, 40, 260, 60}, {20, 200, 120, 280}}},
        {"two commands whose rectangles overlap: one holding both",
         [&](DrawRecord &r) {
             vertex(r, 4).col = red;
             // The chart's old and new places together span 20, 50 to 310, 280. That overlaps the
             // recoloured number, whose top is at 40, so one rectangle holds both.
             movequad(r, 12, 190, -150);
         },
         {{20, 40, 310, 280}}},
        {"the clipping rectangle: both whole",
         [](DrawRecord &r) {
             r.lists[0].commands[1].clip = {400, 10, 500, 300};
         },
         {{10, 10, 500, 300}}},
        {"the texture: all its rectangle",
         [](DrawRecord &r) { r.lists[0].commands[1].texture = reinterpret_cast<ImTextureID>(3); },
         {panel}},
        {"an index past the vertices: all its rectangle",
         [](DrawRecord &r) { r.lists[0].indices[3] = 999; }, {panel}},
        {"elements past the indices: all its rectangle",
         [](DrawRecord &r) { r.lists[0].commands[1].elemcount = 12; }, {panel}},
        {"a command more",
         [](DrawRecord &r) { r.lists[0].commands.push_back(r.lists[0].commands[1]); }, {whole}},
        {"a list more", [](DrawRecord &r) { r.lists.push_back(r.lists[0]); }, {whole}},
    };
    const DrawRecord before = frame();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        DrawRecord now = frame();
        c.change(now);
        expectareas(changedareas(before, now, whole), c.areas);
        // The same from the other side: what is gone is drawn over where it was.
        expectareas(changedareas(now, before, whole), c.areas);
    }
}

TEST(OverlayChangesTest, AreasJoinWhereThatDrawsNoMoreOrTheyOverlap) {
    struct Case {
        std::string what;
        std::vector<ImVec4> areas, joined;
    };
    // Edge to edge, the joined 20 by 10 is 200, the same as 100 and 100; corner to corner, 20 by
    // 20 is 400, so those stay apart. In the last case the first area joins the third, reaches 35
    // and then overlaps the second, so a join must be checked against areas already passed over.
    const std::vector<Case> cases = {
        {"none", {}, {}},
        {"one", {{0, 0, 10, 10}}, {{0, 0, 10, 10}}},
        {"apart: a number in one panel, the chart in the other",
         {{290, 263, 326, 277}, {993, 699, 1268, 790}},
         {{290, 263, 326, 277}, {993, 699, 1268, 790}}},
        {"overlapping by a pixel", {{0, 0, 10, 10}, {9, 9, 20, 20}}, {{0, 0, 20, 20}}},
        {"touching edges, side by side: no more to draw",
         {{0, 0, 10, 10}, {10, 0, 20, 10}},
         {{0, 0, 20, 10}}},
        {"touching at a corner only: apart", {{0, 0, 10, 10}, {10, 10, 20, 20}},
         {{0, 0, 10, 10}, {10, 10, 20, 20}}},
        {"one inside the other", {{0, 0, 100, 100}, {10, 10, 20, 20}}, {{0, 0, 100, 100}}},
        {"a join that then overlaps a third",
         {{0, 0, 10, 10}, {30, 0, 40, 10}, {5, 5, 35, 8}},
         {{0, 0, 40, 10}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<ImVec4> areas = c.areas;
        joinareas(areas);
        expectareas(areas, c.joined);
        for (std::size_t i = 0; i < areas.size(); ++i) {
            for (std::size_t j = i + 1; j < areas.size(); ++j) {
                const ImVec4 &a = areas[i], &b = areas[j];
                // The comparisons are strict, so areas that share just an edge or a corner pass.
                EXPECT_FALSE(a.x < b.z && b.x < a.z && a.y < b.w && b.y < a.w)
                    << "areas kept overlap: " << text({a, b});
            }
        }
    }
}
