#include "app/display/overlay/overlaychanges.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using app::display::changedarea;
using app::display::DrawRecord;

namespace {

constexpr ImU32 white = 0xFFFFFFFF, red = 0xFF0000FF;
const ImVec4 whole{0.0F, 0.0F, 1280.0F, 1080.0F};
const ImVec4 panel{10.0F, 10.0F, 310.0F, 300.0F};

// Appends a filled rectangle, two triangles, to `l`'s buffers; returns the
// number of indices added.
unsigned int quad(DrawRecord::List &l, float x0, float y0, float x1, float y1,
                  ImU32 colour = white) {
    const auto base = static_cast<ImDrawIdx>(l.vertices.size());
    for (const ImVec2 p : {ImVec2{x0, y0}, ImVec2{x1, y0}, ImVec2{x1, y1}, ImVec2{x0, y1}}) {
        l.vertices.push_back({p, {0.0F, 0.0F}, colour});
    }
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
    const auto offset = static_cast<unsigned int>(l.vertices.size());
    const auto start = static_cast<unsigned int>(l.indices.size());
    quad(l, 20, 200, 120, 280);
    for (std::size_t i = start; i < l.indices.size(); ++i) {
        l.indices[i] = static_cast<ImDrawIdx>(l.indices[i] - offset);
    }
    l.commands.push_back({panel, chart, false, offset, start, 6});
    return r;
}

void expectarea(const ImVec4 &got, const ImVec4 &want) {
    EXPECT_EQ(got.x, want.x);
    EXPECT_EQ(got.y, want.y);
    EXPECT_EQ(got.z, want.z);
    EXPECT_EQ(got.w, want.w);
}

} // namespace

TEST(OverlayChangesTest, OnlyWhatChangedIsDrawnAfresh) {
    struct Case {
        std::string what;
        std::function<void(DrawRecord &)> change;
        ImVec4 area;
    };
    auto vertex = [](DrawRecord &r, std::size_t i) -> ImDrawVert & {
        return r.lists[0].vertices[i];
    };
    auto movequad = [&](DrawRecord &r, std::size_t first, float dx, float dy) {
        for (std::size_t i = first; i < first + 4; ++i) {
            vertex(r, i).pos.x += dx;
            vertex(r, i).pos.y += dy;
        }
    };
    const std::vector<Case> cases = {
        {"nothing", [](DrawRecord &) {}, {0, 0, 0, 0}},
        {"a number changed colour",
         [&](DrawRecord &r) {
             for (std::size_t i = 4; i < 8; ++i) {
                 vertex(r, i).col = red;
             }
         },
         {200, 40, 260, 60}},
        {"one corner of a number moved",
         [&](DrawRecord &r) { vertex(r, 9).pos.x = 265; },
         {200, 70, 265, 90}},
        {"a number moved: where it was and where it is",
         [&](DrawRecord &r) { movequad(r, 4, 0, 100); },
         {200, 40, 260, 160}},
        {"its glyph changed", [&](DrawRecord &r) { vertex(r, 5).uv.x = 0.5F; }, {200, 40, 260, 60}},
        {"a number went outside the panel: clipped",
         [&](DrawRecord &r) { movequad(r, 8, 100, 0); },
         {200, 70, 310, 90}},
        {"a rectangle added to the chart",
         [](DrawRecord &r) {
             DrawRecord::List &l = r.lists[0];
             l.commands[1].elemcount += quad(l, 50, 50, 60, 60);
             for (std::size_t i = l.indices.size() - 6; i < l.indices.size(); ++i) {
                 l.indices[i] = static_cast<ImDrawIdx>(l.indices[i] - l.commands[1].vtxoffset);
             }
         },
         {50, 50, 60, 60}},
        {"a rectangle gone",
         [](DrawRecord &r) { r.lists[0].commands[0].elemcount -= 6; },
         {200, 70, 260, 90}},
        {"the chart, after the vertex offset",
         [&](DrawRecord &r) { movequad(r, 12, 0, -100); },
         {20, 100, 120, 280}},
        {"two commands: one rectangle holding both",
         [&](DrawRecord &r) {
             vertex(r, 4).col = red;
             vertex(r, 12).col = red;
         },
         {20, 40, 260, 280}},
        {"the clipping rectangle: both whole",
         [](DrawRecord &r) {
             r.lists[0].commands[1].clip = {400, 10, 500, 300};
         },
         {10, 10, 500, 300}},
        {"the texture: all its rectangle",
         [](DrawRecord &r) { r.lists[0].commands[1].texture = reinterpret_cast<ImTextureID>(3); },
         panel},
        {"an index past the vertices: all its rectangle",
         [](DrawRecord &r) { r.lists[0].indices[3] = 999; }, panel},
        {"elements past the indices: all its rectangle",
         [](DrawRecord &r) { r.lists[0].commands[1].elemcount = 12; }, panel},
        {"a command more",
         [](DrawRecord &r) { r.lists[0].commands.push_back(r.lists[0].commands[1]); }, whole},
        {"a list more", [](DrawRecord &r) { r.lists.push_back(r.lists[0]); }, whole},
    };
    const DrawRecord before = frame();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        DrawRecord now = frame();
        c.change(now);
        expectarea(changedarea(before, now, whole), c.area);
        // The same from the other side: what is gone is drawn over where it was.
        expectarea(changedarea(now, before, whole), c.area);
    }
}
