#include "overlaycache.h"
#include "overlay.h"

#include "shader.h"

#include "gl.h"
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <imgui_impl_opengl3.h>
#include <optional>
#include <string>
#include <utility>

namespace app::display {

OverlayCacheOptions overlaycacheoptions;

namespace {

// A drawing command as it was when the cache was drawn: its triangles are
// in the buffers kept with it.
struct CommandRecord {
    ImVec4 clip;
    ImTextureID texture;
    bool callback;
    unsigned int vtxoffset, idxoffset, elemcount;
};

} // namespace

struct OverlayCache::DrawHistory {
    std::vector<CommandRecord> records;
    std::vector<int> counts; // commands per list
    // Each list's vertices and indices.
    std::vector<std::vector<ImDrawVert>> vertices;
    std::vector<std::vector<ImDrawIdx>> indices;
};

namespace {

constexpr const char *quadvertex = R"(#version 330 core
layout(location = 0) in vec4 xyuv;
out vec2 uv;
void main() {
    uv = xyuv.zw;
    gl_Position = vec4(xyuv.xy, 0.0, 1.0);
}
)";

constexpr const char *quadfragment = R"(#version 330 core
in vec2 uv;
uniform sampler2D cache;
out vec4 fragcolour;
void main() { fragcolour = texture(cache, uv); }
)";

// An area in the framebuffer's pixels, top row first, widened to whole
// pixels and kept inside the framebuffer.
OverlayCache::PixelArea pixelarea(const OverlayArea &a, int fbw, int fbh, const glm::vec2 &size) {
    const float sx = static_cast<float>(fbw) / size.x, sy = static_cast<float>(fbh) / size.y;
    auto clampx = [&](float v) { return std::clamp(static_cast<int>(v), 0, fbw); };
    auto clampy = [&](float v) { return std::clamp(static_cast<int>(v), 0, fbh); };
    return {clampx(std::floor(a.x0 * sx)), clampy(std::floor(a.y0 * sy)),
            clampx(std::ceil(a.x1 * sx)), clampy(std::ceil(a.y1 * sy))};
}

CommandRecord record(const ImDrawCmd &cmd) {
    return {cmd.ClipRect,  cmd.GetTexID(), cmd.UserCallback != nullptr,
            cmd.VtxOffset, cmd.IdxOffset,  cmd.ElemCount};
}

// The area where the triangles of `cmd` differ from those the same command
// drew from the buffers `vertices` and `indices` as `before` recorded it:
// triangle by triangle in drawing order, each that moved or changed colour
// counted where it was and where it is, and those only one of the two has
// counted where they are. Inside the command's clipping rectangle; empty
// when nothing differs, none when the buffers do not hold what the record
// says.
std::optional<OverlayArea> changedtriangles(const ImDrawList &list, const ImDrawCmd &cmd,
                                            const CommandRecord &before,
                                            const std::vector<ImDrawVert> &vertices,
                                            const std::vector<ImDrawIdx> &indices) {
    OverlayArea box{FLT_MAX, FLT_MAX, -FLT_MAX, -FLT_MAX};
    auto extend = [&](const ImVec2 &p) {
        box = {std::min(box.x0, p.x), std::min(box.y0, p.y), std::max(box.x1, p.x),
               std::max(box.y1, p.y)};
    };
    // A triangle as three vertices, or none where an index is out of range.
    struct Triangle {
        const ImDrawVert *v[3];
    };
    auto triangle = [](const ImDrawVert *base, std::size_t count, const ImDrawIdx *index,
                       unsigned int e) -> std::optional<Triangle> {
        Triangle t{};
        for (int k = 0; k < 3; ++k) {
            if (index[e + k] >= count) {
                return std::nullopt;
            }
            t.v[k] = base + index[e + k];
        }
        return t;
    };
    const auto size = static_cast<std::size_t>(list.VtxBuffer.Size);
    const ImDrawVert *nowbase = list.VtxBuffer.Data + cmd.VtxOffset;
    const std::size_t nowcount = size - std::min<std::size_t>(cmd.VtxOffset, size);
    const ImDrawVert *thenbase = vertices.data() + before.vtxoffset;
    const std::size_t thencount =
        vertices.size() - std::min<std::size_t>(before.vtxoffset, vertices.size());
    const bool thenvalid = before.idxoffset + before.elemcount <= indices.size();
    const unsigned int thenelems = thenvalid ? before.elemcount : 0;
    const ImDrawIdx *nowindex = list.IdxBuffer.Data + cmd.IdxOffset;
    const ImDrawIdx *thenindex = indices.data() + (thenvalid ? before.idxoffset : 0);
    for (unsigned int e = 0; e + 2 < std::max(cmd.ElemCount, thenelems); e += 3) {
        std::optional<Triangle> now, then;
        if (e + 2 < cmd.ElemCount && !(now = triangle(nowbase, nowcount, nowindex, e))) {
            return std::nullopt;
        }
        if (e + 2 < thenelems && !(then = triangle(thenbase, thencount, thenindex, e))) {
            return std::nullopt;
        }
        if (now && then &&
            std::equal(std::begin(now->v), std::end(now->v), std::begin(then->v),
                       [](const ImDrawVert *a, const ImDrawVert *b) {
                           return std::memcmp(a, b, sizeof(ImDrawVert)) == 0;
                       })) {
            continue;
        }
        for (const std::optional<Triangle> &t : {now, then}) {
            if (t) {
                for (const ImDrawVert *v : t->v) {
                    extend(v->pos);
                }
            }
        }
    }
    box = {std::max(box.x0, std::min(cmd.ClipRect.x, before.clip.x)),
           std::max(box.y0, std::min(cmd.ClipRect.y, before.clip.y)),
           std::min(box.x1, std::max(cmd.ClipRect.z, before.clip.z)),
           std::min(box.y1, std::max(cmd.ClipRect.w, before.clip.w))};
    return box.x1 > box.x0 && box.y1 > box.y0 ? box : OverlayArea{0.0F, 0.0F, 0.0F, 0.0F};
}

// Joins the areas that overlap, so that no pixel is drawn twice, and drops
// the empty ones; many small areas become the one that holds them all.
void mergeareas(std::vector<OverlayCache::PixelArea> &areas) {
    using PixelArea = OverlayCache::PixelArea;
    auto overlap = [](const PixelArea &a, const PixelArea &b) {
        return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
    };
    auto join = [](const PixelArea &a, const PixelArea &b) {
        return PixelArea{std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1),
                         std::max(a.y1, b.y1)};
    };
    std::erase_if(areas, [](const PixelArea &a) { return !(a.x1 > a.x0 && a.y1 > a.y0); });
    for (bool joined = true; joined;) {
        joined = false;
        for (std::size_t i = 0; i < areas.size() && !joined; ++i) {
            for (std::size_t j = i + 1; j < areas.size() && !joined; ++j) {
                if (overlap(areas[i], areas[j])) {
                    areas[i] = join(areas[i], areas[j]);
                    areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(j));
                    joined = true;
                }
            }
        }
    }
    constexpr std::size_t most = 4;
    if (areas.size() > most) {
        for (std::size_t i = 1; i < areas.size(); ++i) {
            areas[0] = join(areas[0], areas[i]);
        }
        areas.erase(areas.begin() + 1, areas.end());
    }
}

} // namespace

namespace {

// Draw data for `lists`, laid out as `frame`.
void setlists(ImDrawData &data, const ImDrawData &frame, ImDrawList **lists, int count) {
    data.Valid = true;
#if IMGUI_VERSION_NUM >= 18980
    for (int i = 0; i < count; ++i) {
        data.AddDrawList(lists[i]);
    }
#else
    data.CmdLists = lists;
    data.CmdListsCount = count;
    for (int i = 0; i < count; ++i) {
        data.TotalVtxCount += lists[i]->VtxBuffer.Size;
        data.TotalIdxCount += lists[i]->IdxBuffer.Size;
    }
#endif
    data.DisplayPos = frame.DisplayPos;
    data.DisplaySize = frame.DisplaySize;
    data.FramebufferScale = frame.FramebufferScale;
}

} // namespace

void drawlists(const ImDrawData &frame, ImDrawList **lists, int count) {
    ImDrawData data;
    setlists(data, frame, lists, count);
    ImGui_ImplOpenGL3_RenderDrawData(&data);
}

OverlayCache::OverlayCache() = default;

OverlayCache::~OverlayCache() {
    releasecache();
    if (quadprogram_ != 0) {
        glDeleteProgram(quadprogram_);
        glDeleteVertexArrays(1, &quadvao_);
        glDeleteBuffers(1, &quadvbo_);
    }
}

// Draws `frame`, as far as it falls within the areas, into the bound
// framebuffer with its top row first, the way the window's own buffer keeps
// its rows. The renderer is handed a view
// whose vertical axis runs the other way: the display area starts at its
// bottom edge and has a negative height, and each clipping rectangle has
// its top and bottom swapped, which makes the renderer's own flip of the
// scissor land on the rows wanted. Copies of the drawing commands are
// altered, never Dear ImGui's own.
void OverlayCache::drawtopfirst(const ImDrawData *frame, const std::vector<Area> &within) {
    std::vector<ImDrawList *> lists;
    for (int i = 0; i < frame->CmdListsCount; ++i) {
        ImDrawList *copy = frame->CmdLists[i]->CloneOutput();
        // Each command once for each area it reaches, clipped to it, area by
        // area; the areas do not overlap.
        ImVector<ImDrawCmd> commands;
        for (const Area &a : within) {
            for (const ImDrawCmd &cmd : frame->CmdLists[i]->CmdBuffer) {
                ImDrawCmd clipped = cmd;
                ImVec4 &c = clipped.ClipRect;
                c = {std::max(c.x, a.x0), std::max(c.y, a.y0), std::min(c.z, a.x1),
                     std::min(c.w, a.y1)};
                if (c.z <= c.x || c.w <= c.y) {
                    continue; // nothing of it to draw here
                }
                if (topfirst_) {
                    std::swap(c.y, c.w);
                }
                commands.push_back(clipped);
            }
        }
        if (commands.empty()) {
            IM_DELETE(copy); // its vertices need not be sent
            continue;
        }
        copy->CmdBuffer.swap(commands);
        lists.push_back(copy);
    }
    if (lists.empty()) {
        return;
    }
    ImDrawData data;
    setlists(data, *frame, lists.data(), static_cast<int>(lists.size()));
    if (topfirst_) {
        data.DisplayPos.y += data.DisplaySize.y;
        data.DisplaySize.y = -data.DisplaySize.y;
        data.FramebufferScale.y = -data.FramebufferScale.y;
    }
    ImGui_ImplOpenGL3_RenderDrawData(&data);
    for (ImDrawList *copy : lists) {
        IM_DELETE(copy);
    }
}

// Drawing the overlay's text, many small blended and filtered quads, is the
// dearest part of a frame on a software rasteriser, yet it changes a few
// times a second at most. So it is drawn only when its drawing commands
// change (read through the interfaces every Dear ImGui since 1.86 shares),
// and each frame copies from the cache only the areas that hold something:
// the opaque panel and plates as they are, the labels blended (the cache
// holds colours premultiplied by their opacity).
//
// The cache keeps its rows top first, as the window's own buffer does, and
// the panels are copied with a framebuffer blit. Rows in the same order and
// pixels in the same format let a software rasteriser copy memory instead
// of running a shader over a fifth of the window at every frame.
void OverlayCache::present(ImDrawData *data, const OverlayAreas &shown, bool changed) {
    areas_ = shown;
    const int fbw = static_cast<int>(data->DisplaySize.x * data->FramebufferScale.x);
    const int fbh = static_cast<int>(data->DisplaySize.y * data->FramebufferScale.y);
    if (fbw <= 0 || fbh <= 0) {
        return;
    }
    if (!preparecache(fbw, fbh)) {
        ImGui_ImplOpenGL3_RenderDrawData(data); // no cache: draw it all
        return;
    }
    displaysize_ = {data->DisplaySize.x, data->DisplaySize.y};
    if (topfirst_ != overlaycacheoptions.topfirst) {
        topfirst_ = overlaycacheoptions.topfirst;
        cachevalid_ = false;
    }
    // What changed since the cache was drawn: the area any changed drawing
    // command covered or covers now. A few numbers and the chart change
    // four times a second; drawing only around them spares the rest.
    if (!overlaycacheoptions.comparetriangles && !changed && cachevalid_) {
        copycache();
        return;
    }
    std::vector<CommandRecord> records;
    std::vector<int> counts;
    for (int i = 0; i < data->CmdListsCount; ++i) {
        const ImDrawList *l = data->CmdLists[i];
        counts.push_back(l->CmdBuffer.Size);
        for (const ImDrawCmd &cmd : l->CmdBuffer) {
            records.push_back(record(cmd));
        }
    }
    const float sx = static_cast<float>(fbw) / displaysize_.x;
    const float sy = static_cast<float>(fbh) / displaysize_.y;
    std::vector<Area> dirty;
    if (!history_) {
        history_ = std::make_unique<DrawHistory>();
    }
    DrawHistory &h = *history_;
    if (!cachevalid_ || counts != h.counts || !overlaycacheoptions.comparetriangles) {
        dirty.push_back({0.0F, 0.0F, displaysize_.x, displaysize_.y});
    } else {
        std::size_t k = 0;
        for (int i = 0; i < data->CmdListsCount; ++i) {
            const ImDrawList *l = data->CmdLists[i];
            for (const ImDrawCmd &cmd : l->CmdBuffer) {
                const CommandRecord &now = records[k], &before = h.records[k];
                ++k;
                // Where the command draws in the same clipping rectangle
                // with the same texture, the triangles that differ; else
                // all it may have drawn and may draw.
                const bool comparable =
                    now.clip.x == before.clip.x && now.clip.y == before.clip.y &&
                    now.clip.z == before.clip.z && now.clip.w == before.clip.w &&
                    now.texture == before.texture && !now.callback && !before.callback;
                const std::optional<Area> differs =
                    comparable
                        ? changedtriangles(*l, cmd, before, h.vertices[static_cast<std::size_t>(i)],
                                           h.indices[static_cast<std::size_t>(i)])
                        : std::nullopt;
                dirty.push_back(differs ? *differs
                                        : Area{std::min(now.clip.x, before.clip.x),
                                               std::min(now.clip.y, before.clip.y),
                                               std::max(now.clip.z, before.clip.z),
                                               std::max(now.clip.w, before.clip.w)});
            }
        }
    }
    // On whole pixels, a pixel wider all round for the soft edges; unchanged
    // commands left empty areas.
    std::vector<PixelArea> areas;
    for (const Area &a : dirty) {
        if (!(a.x1 > a.x0 && a.y1 > a.y0)) {
            continue;
        }
        areas.push_back(
            pixelarea({a.x0 - 1.0F / sx, a.y0 - 1.0F / sy, a.x1 + 1.0F / sx, a.y1 + 1.0F / sy}, fbw,
                      fbh, displaysize_));
    }
    if (overlaycacheoptions.mergeareas) {
        mergeareas(areas);
    } else if (!areas.empty()) {
        for (std::size_t i = 1; i < areas.size(); ++i) {
            areas[0] = {std::min(areas[0].x0, areas[i].x0), std::min(areas[0].y0, areas[i].y0),
                        std::max(areas[0].x1, areas[i].x1), std::max(areas[0].y1, areas[i].y1)};
        }
        areas.erase(areas.begin() + 1, areas.end());
    }
    if (areas.empty()) {
        copycache();
        return;
    }
    h.records = std::move(records);
    h.counts = std::move(counts);
    h.vertices.resize(static_cast<std::size_t>(data->CmdListsCount));
    h.indices.resize(static_cast<std::size_t>(data->CmdListsCount));
    for (int i = 0; i < data->CmdListsCount; ++i) {
        const ImDrawList *l = data->CmdLists[i];
        h.vertices[static_cast<std::size_t>(i)].assign(l->VtxBuffer.begin(), l->VtxBuffer.end());
        h.indices[static_cast<std::size_t>(i)].assign(l->IdxBuffer.begin(), l->IdxBuffer.end());
    }
    cachevalid_ = true;
    glBindFramebuffer(GL_FRAMEBUFFER, cachefbo_);
    glViewport(0, 0, fbw, fbh);
    glClearColor(0.0F, 0.0F, 0.0F, 0.0F);
    std::vector<Area> within;
    for (const PixelArea &p : areas) {
        const Area a{static_cast<float>(p.x0) / sx, static_cast<float>(p.y0) / sy,
                     static_cast<float>(p.x1) / sx, static_cast<float>(p.y1) / sy};
        within.push_back(a);
        // Inside an opaque panel or plate, clear of its border, its square
        // background is drawn first and covers the area: clearing it would
        // only cost a software rasteriser one more pass.
        const bool covered =
            std::any_of(areas_.opaque.begin(), areas_.opaque.end(), [&](const Area &o) {
                return a.x0 >= o.x0 + 2.0F && a.y0 >= o.y0 + 2.0F && a.x1 <= o.x1 - 2.0F &&
                       a.y1 <= o.y1 - 2.0F;
            });
        if (!covered) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(p.x0, topfirst_ ? p.y0 : fbh - p.y1, p.x1 - p.x0,
                      p.y1 - p.y0); // the cache keeps its top row first
            glClear(GL_COLOR_BUFFER_BIT);
            glDisable(GL_SCISSOR_TEST);
        }
    }
    // All areas in one pass: the vertices go to the GPU once.
    drawtopfirst(data, within);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    copycache();
}

void OverlayCache::copycache() {
    const int fbw = cachewidth_, fbh = cacheheight_;
    auto pixels = [&](const Area &a) { return pixelarea(a, fbw, fbh, displaysize_); };
    // The opaque areas: a copy, row for row.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, cachefbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    for (const Area &a : areas_.opaque) {
        const PixelArea p = pixels(a);
        if (p.x1 > p.x0 && p.y1 > p.y0) {
            if (topfirst_) {
                glBlitFramebuffer(p.x0, p.y1, p.x1, p.y0, p.x0, fbh - p.y1, p.x1, fbh - p.y0,
                                  GL_COLOR_BUFFER_BIT, GL_NEAREST);
            } else {
                glBlitFramebuffer(p.x0, fbh - p.y1, p.x1, fbh - p.y0, p.x0, fbh - p.y1, p.x1,
                                  fbh - p.y0, GL_COLOR_BUFFER_BIT, GL_NEAREST);
            }
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (areas_.blended.empty()) {
        return;
    }

    // The labels, blended: two triangles per area, x y u v each, u v in
    // [0, 1] with v counted from the top, x y in clip space.
    quads_.clear();
    for (const Area &a : areas_.blended) {
        const PixelArea p = pixels(a);
        const float x0 = static_cast<float>(p.x0) / static_cast<float>(fbw);
        const float x1 = static_cast<float>(p.x1) / static_cast<float>(fbw);
        const float v0 = static_cast<float>(p.y0) / static_cast<float>(fbh);
        const float v1 = static_cast<float>(p.y1) / static_cast<float>(fbh);
        for (const auto &[u, v] :
             {std::pair{x0, v1}, {x1, v1}, {x1, v0}, {x0, v1}, {x1, v0}, {x0, v0}}) {
            quads_.insert(quads_.end(),
                          {2.0F * u - 1.0F, 1.0F - 2.0F * v, u, topfirst_ ? v : 1.0F - v});
        }
    }
    glViewport(0, 0, fbw, fbh);
    glDisable(GL_DEPTH_TEST);
    glUseProgram(quadprogram_);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, cachetexture_);
    glUniform1i(glGetUniformLocation(quadprogram_, "cache"), 0);
    glBindVertexArray(quadvao_);
    glBindBuffer(GL_ARRAY_BUFFER, quadvbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(quads_.size() * sizeof(float)),
                 quads_.data(), GL_STREAM_DRAW);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(quads_.size() / 4));
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glBindVertexArray(0);
    glEnable(GL_DEPTH_TEST);
}

namespace {

// A texture of the window's size with a framebuffer to draw into it, in
// the pixel layout of the window's own buffer where the platform lets us
// choose, so copies need no conversion.
bool maketarget(int fbw, int fbh, unsigned int &fbo, unsigned int &texture) {
    glGenFramebuffers(1, &fbo);
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, fbw, fbh, 0, windowpixellayout, GL_UNSIGNED_BYTE,
                 nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return complete;
}

} // namespace

bool OverlayCache::preparecache(int fbw, int fbh) {
    if (cachefbo_ != 0 && fbw == cachewidth_ && fbh == cacheheight_) {
        return true;
    }
    releasecache();
    if (quadprogram_ == 0) {
        std::string error;
        quadprogram_ = buildprogram("overlay", quadvertex, quadfragment, error);
        if (quadprogram_ == 0) {
            // Not fatal: the panels are then drawn straight into each frame.
            std::fprintf(stderr, "orbital-kick (warning): %s\n", error.c_str());
            return false;
        }
        glGenVertexArrays(1, &quadvao_);
        glGenBuffers(1, &quadvbo_);
        glBindVertexArray(quadvao_);
        glBindBuffer(GL_ARRAY_BUFFER, quadvbo_);
        glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, 4 * sizeof(float), nullptr);
        glEnableVertexAttribArray(0);
        glBindVertexArray(0);
    }
    if (!maketarget(fbw, fbh, cachefbo_, cachetexture_)) {
        releasecache();
        return false;
    }
    cachewidth_ = fbw;
    cacheheight_ = fbh;
    cachevalid_ = false;
    return true;
}

void OverlayCache::releasecache() {
    if (cachefbo_ != 0) {
        glDeleteFramebuffers(1, &cachefbo_);
        glDeleteTextures(1, &cachetexture_);
    }
    cachefbo_ = cachetexture_ = 0;
    cachewidth_ = cacheheight_ = 0;
}

} // namespace app::display
