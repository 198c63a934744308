/*
 * Copies a frame's Dear ImGui commands, vertices and indices into a record, and compares two such
 * records to find the rectangles where their pictures differ. changedareas() pairs lists and
 * commands by position and hands each comparable pair to changedtriangles(); where that can't
 * tell, it falls back to clipping rectangles, and where the counts differ, to the whole area.
 * joinareas() then merges what was found. Nothing is kept here between calls, so the caller holds
 * both records.
 */
#include "app/display/overlay/overlaychanges.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <cstddef>
#include <cstring>
#include <optional>
#include <vector>

namespace app::display {

namespace {

using Command = DrawRecord::Command;
using List = DrawRecord::List;

// A rectangle grown to hold what is added to it; empty at first.
struct Box {
    // Inside out at the extremes, so the first point added sets both corners without a special
    // case.
    ImVec4 r{FLT_MAX, FLT_MAX, -FLT_MAX, -FLT_MAX};

    void add(const ImVec2 &p) {
        r = {std::min(r.x, p.x), std::min(r.y, p.y), std::max(r.z, p.x), std::max(r.w, p.y)};
    }
    void add(const ImVec4 &a) {
        add(ImVec2{a.x, a.y});
        add(ImVec2{a.z, a.w});
    }
    // Zero width or height counts as empty, and so does a box that clipping has turned inside out.
    bool empty() const { return !(r.z > r.x && r.w > r.y); }
};

using Triangle = std::array<const ImDrawVert *, 3>;

// The triangle at element `e` of command `c`, none where an index points
// outside the list's vertices.
std::optional<Triangle> triangle(const List &l, const Command &c, unsigned int e) {
    Triangle t{};
    for (unsigned int k = 0; k < 3; ++k) {
        const std::size_t i = std::size_t{c.idxoffset} + e + k;
        if (i >= l.indices.size()) {
            return std::nullopt;
        }
        // Indices are relative to the command's vertex offset; both sums are made in std::size_t,
        // as the bounds checks rely on them.
        const std::size_t v = std::size_t{c.vtxoffset} + l.indices[i];
        if (v >= l.vertices.size()) {
            return std::nullopt;
        }
        t[k] = &l.vertices[v];
    }
    return t;
}

// Compares the vertices themselves, not their indices, so triangles that merely sit elsewhere in
// the vertex buffer still match.
bool same(const Triangle &a, const Triangle &b) {
    return std::equal(a.begin(), a.end(), b.begin(), [](const ImDrawVert *x, const ImDrawVert *y) {
        return std::memcmp(x, y, sizeof(ImDrawVert)) == 0;
    });
}

// Where two commands in the same clipping rectangle with the same texture
// draw differently, none where an index is out of range.
std::optional<Box> changedtriangles(const List &lb, const Command &b, const List &ln,
                                    const Command &n) {
    Box box;
    // Runs to the longer command: with 6 elements before and 9 now, e takes 0, 3 and 6, and at 6
    // only `now` holds a triangle.
    for (unsigned int e = 0; e + 2 < std::max(b.elemcount, n.elemcount); e += 3) {
        std::optional<Triangle> then, now;
        if (e + 2 < b.elemcount && !(then = triangle(lb, b, e))) {
            return std::nullopt;
        }
        if (e + 2 < n.elemcount && !(now = triangle(ln, n, e))) {
            return std::nullopt;
        }
        if (then && now && same(*then, *now)) {
            continue;
        }
        // Both positions count: the old one must be cleared of what was there, the new one drawn.
        for (const std::optional<Triangle> &t : {then, now}) {
            if (t) {
                for (const ImDrawVert *v : *t) {
                    box.add(v->pos);
                }
            }
        }
    }
    if (box.empty()) {
        return box;
    }
    // What falls outside the clipping rectangle is not drawn.
    box.r = {std::max(box.r.x, n.clip.x), std::max(box.r.y, n.clip.y), std::min(box.r.z, n.clip.z),
             std::min(box.r.w, n.clip.w)};
    return box;
}

// A callback rules out comparison, since its drawing can't be judged from triangles.
bool comparable(const Command &a, const Command &b) {
    return a.clip.x == b.clip.x && a.clip.y == b.clip.y && a.clip.z == b.clip.z &&
           a.clip.w == b.clip.w && a.texture == b.texture && !a.callback && !b.callback;
}

} // namespace

void record(const ImDrawData &data, DrawRecord &into) {
    into.lists.resize(static_cast<std::size_t>(data.CmdListsCount));
    for (int i = 0; i < data.CmdListsCount; ++i) {
        const ImDrawList &l = *data.CmdLists[i];
        List &out = into.lists[static_cast<std::size_t>(i)];
        out.commands.clear();
        for (const ImDrawCmd &c : l.CmdBuffer) {
            out.commands.push_back({c.ClipRect, c.GetTexID(), c.UserCallback != nullptr,
                                    c.VtxOffset, c.IdxOffset, c.ElemCount});
        }
        out.vertices.assign(l.VtxBuffer.begin(), l.VtxBuffer.end());
        out.indices.assign(l.IdxBuffer.begin(), l.IdxBuffer.end());
    }
}

std::vector<ImVec4> changedareas(const DrawRecord &before, const DrawRecord &now,
                                 const ImVec4 &whole) {
    // Lists are matched by position alone, so with another count no pair can be relied on.
    if (before.lists.size() != now.lists.size()) {
        return {whole};
    }
    std::vector<ImVec4> changed;
    for (std::size_t i = 0; i < now.lists.size(); ++i) {
        const List &lb = before.lists[i], &ln = now.lists[i];
        if (lb.commands.size() != ln.commands.size()) {
            return {whole};
        }
        for (std::size_t k = 0; k < ln.commands.size(); ++k) {
            const Command &b = lb.commands[k], &n = ln.commands[k];
            // No value means the difference is unknown, while an empty box means there is none;
            // only the first falls back to the clipping rectangles.
            const std::optional<Box> differs =
                comparable(b, n) ? changedtriangles(lb, b, ln, n) : std::nullopt;
            if (differs) {
                if (!differs->empty()) {
                    changed.push_back(differs->r);
                }
            } else {
                Box both;
                both.add(b.clip);
                both.add(n.clip);
                if (!both.empty()) {
                    changed.push_back(both.r);
                }
            }
        }
    }
    joinareas(changed);
    return changed;
}

void joinareas(std::vector<ImVec4> &areas) {
    auto size = [](const ImVec4 &r) {
        return static_cast<double>(r.z - r.x) * static_cast<double>(r.w - r.y);
    };
    // Starts over after each join, as the grown rectangle may now meet one already passed over.
    // Each join removes an entry, so the loop ends.
    for (bool joined = true; joined;) {
        joined = false;
        for (std::size_t i = 0; i < areas.size() && !joined; ++i) {
            for (std::size_t j = i + 1; j < areas.size() && !joined; ++j) {
                const ImVec4 &a = areas[i], &b = areas[j];
                const bool overlap = a.x < b.z && b.x < a.z && a.y < b.w && b.y < a.w;
                Box joint;
                joint.add(a);
                joint.add(b);
                // Rectangles that only touch don't overlap, but may still join: 0,0,10,10 and
                // 10,0,20,10 cover 200 together and 200 apart. With the second at 20,0,30,10 the
                // joint would cover 300, so they stay apart.
                if (overlap || size(joint.r) <= size(a) + size(b)) {
                    // `a` and `b` refer into `areas`, so they must not be read once this entry is
                    // overwritten and the other erased.
                    areas[i] = joint.r;
                    areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(j));
                    joined = true;
                }
            }
        }
    }
}

} // namespace app::display
