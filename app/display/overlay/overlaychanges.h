// What changed in the overlay's drawing from one frame to the next: its
// cache draws only those rectangles afresh.
#pragma once

#include <imgui.h>
#include <vector>

namespace app::display {

// A frame's drawing commands with their triangles, copied out of Dear
// ImGui's lists.
struct DrawRecord {
    struct Command {
        ImVec4 clip; // x0, y0, x1, y1 in window coordinates
        ImTextureID texture;
        bool callback;
        unsigned int vtxoffset, idxoffset, elemcount;
    };
    struct List {
        std::vector<Command> commands;
        std::vector<ImDrawVert> vertices;
        std::vector<ImDrawIdx> indices;
    };
    std::vector<List> lists;
};

// Copies `data` into `into`, reusing its memory.
void record(const ImDrawData &data, DrawRecord &into);

// The rectangles, as Dear ImGui gives clipping rectangles, that together
// hold every difference between drawing `before` and drawing `now`. Command
// by command, in the same clipping rectangle with the same texture: the
// triangles, in drawing order, that moved or changed colour, where they
// were and where they are, and those only one frame has, where they are.
// Where a command's clipping rectangle or texture changed, or an index
// points outside the vertices: all either frame's command may draw. Each
// command's rectangle stays apart from the others unless joined by
// joinareas(), so a number in one panel and the chart in another do not
// make the whole width between them be drawn afresh. Where the lists and
// their commands do not pair up: `whole` alone. None when nothing differs.
std::vector<ImVec4> changedareas(const DrawRecord &before, const DrawRecord &now,
                                 const ImVec4 &whole);

// Joins the rectangles in `areas` that overlap, and those whose joint
// rectangle covers no more than the two apart, until none is left to join:
// none of those kept overlaps another, so each pixel is drawn afresh once.
void joinareas(std::vector<ImVec4> &areas);

} // namespace app::display
