// What changed in the overlay's drawing from one frame to the next: its
// cache draws only that rectangle afresh.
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

// The rectangle, as Dear ImGui gives clipping rectangles, that holds every
// difference between drawing `before` and drawing `now`. Command by
// command, in the same clipping rectangle with the same texture: the
// triangles, in drawing order, that moved or changed colour, where they
// were and where they are, and those only one frame has, where they are.
// Where a command's clipping rectangle or texture changed, or an index
// points outside the vertices: all either frame's command may draw. Where
// the lists and their commands do not pair up: `whole`. Of zero size when
// nothing differs.
ImVec4 changedarea(const DrawRecord &before, const DrawRecord &now, const ImVec4 &whole);

} // namespace app::display
