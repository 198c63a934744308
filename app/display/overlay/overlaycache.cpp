#include "app/display/overlay/overlaycache.h"

#include "app/display/render/shader.h"

#include "app/display/gl.h"
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <imgui_impl_opengl3.h>
#include <string>
#include <utility>

namespace app::display {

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

// An area in the framebuffer's pixels, top row first.
struct PixelArea {
    int x0, y0, x1, y1;
};

// `a` in the framebuffer's pixels, widened to whole pixels and kept inside
// the framebuffer.
PixelArea pixelarea(const OverlayArea &a, int fbw, int fbh, const glm::vec2 &size) {
    const float sx = static_cast<float>(fbw) / size.x, sy = static_cast<float>(fbh) / size.y;
    auto clampx = [&](float v) { return std::clamp(static_cast<int>(v), 0, fbw); };
    auto clampy = [&](float v) { return std::clamp(static_cast<int>(v), 0, fbh); };
    return {clampx(std::floor(a.x0 * sx)), clampy(std::floor(a.y0 * sy)),
            clampx(std::ceil(a.x1 * sx)), clampy(std::ceil(a.y1 * sy))};
}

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

OverlayCache::~OverlayCache() {
    release();
    if (quadprogram_ != 0) {
        glDeleteProgram(quadprogram_);
        glDeleteVertexArrays(1, &quadvao_);
        glDeleteBuffers(1, &quadvbo_);
    }
}

// Draws `frame`, as far as it falls within the areas, into the bound
// framebuffer with its top row first, the way the window's own buffer keeps
// its rows. The areas do not overlap, so each command is drawn once into
// each, all in one pass: the vertices are sent once. The renderer is handed
// a view whose vertical axis runs the other way: the display area starts at
// its bottom edge and has a negative height, and each clipping rectangle has
// its top and bottom swapped, which makes the renderer's own flip of the
// scissor land on the rows wanted. Copies of the drawing commands are
// altered, never Dear ImGui's own.
void OverlayCache::drawtopfirst(const ImDrawData &frame, const std::vector<OverlayArea> &within) {
    std::vector<ImDrawList *> lists;
    for (int i = 0; i < frame.CmdListsCount; ++i) {
        ImVector<ImDrawCmd> commands;
        for (const ImDrawCmd &cmd : frame.CmdLists[i]->CmdBuffer) {
            for (const OverlayArea &area : within) {
                ImDrawCmd clipped = cmd;
                ImVec4 &c = clipped.ClipRect;
                c = {std::max(c.x, area.x0), std::max(c.y, area.y0), std::min(c.z, area.x1),
                     std::min(c.w, area.y1)};
                if (c.z <= c.x || c.w <= c.y) {
                    continue; // nothing of it to draw here
                }
                std::swap(c.y, c.w);
                commands.push_back(clipped);
            }
        }
        if (commands.empty()) {
            continue; // its vertices need not be sent
        }
        ImDrawList *copy = frame.CmdLists[i]->CloneOutput();
        copy->CmdBuffer.swap(commands);
        lists.push_back(copy);
    }
    if (lists.empty()) {
        return;
    }
    ImDrawData data;
    setlists(data, frame, lists.data(), static_cast<int>(lists.size()));
    data.DisplayPos.y += data.DisplaySize.y;
    data.DisplaySize.y = -data.DisplaySize.y;
    data.FramebufferScale.y = -data.FramebufferScale.y;
    ImGui_ImplOpenGL3_RenderDrawData(&data);
    for (ImDrawList *copy : lists) {
        IM_DELETE(copy);
    }
}

// Drawing the overlay's text, many small blended and filtered quads, is the
// dearest piece of a frame on a software rasteriser, yet it changes a few
// times a second at most, and then only in a few numbers and the chart. So
// the cache is drawn afresh only where the drawing commands changed (read
// through the interfaces every Dear ImGui since 1.86 shares), and each
// frame copies from it only the areas that hold something: the opaque
// panels and plates as they are, the labels blended (the cache holds
// colours premultiplied by their opacity).
//
// The cache keeps its rows top first, as the window's own buffer does, and
// the panels are copied with a framebuffer blit. Rows in the same order and
// pixels in the same format let a software rasteriser copy memory instead
// of running a shader over a fifth of the window at every frame.
void OverlayCache::present(ImDrawData *data, const OverlayAreas &areas) {
    areas_ = areas;
    const int fbw = static_cast<int>(data->DisplaySize.x * data->FramebufferScale.x);
    const int fbh = static_cast<int>(data->DisplaySize.y * data->FramebufferScale.y);
    if (fbw <= 0 || fbh <= 0) {
        return;
    }
    if (!prepare(fbw, fbh)) {
        ImGui_ImplOpenGL3_RenderDrawData(data); // no cache: draw it all
        return;
    }
    displaysize_ = {data->DisplaySize.x, data->DisplaySize.y};
    record(*data, now_);
    const ImVec4 whole{0.0F, 0.0F, displaysize_.x, displaysize_.y};
    std::vector<ImVec4> changed =
        valid_ ? changedareas(drawn_, now_, whole) : std::vector<ImVec4>{whole};
    if (changed.empty()) {
        copy();
        return;
    }
    std::swap(drawn_, now_);
    valid_ = true;
    // On whole pixels, a pixel wider all round for the soft edges; areas
    // that now overlap are joined, so no pixel is drawn into twice.
    const float sx = static_cast<float>(fbw) / displaysize_.x;
    const float sy = static_cast<float>(fbh) / displaysize_.y;
    for (ImVec4 &c : changed) {
        const PixelArea p =
            pixelarea({c.x - 1.0F / sx, c.y - 1.0F / sy, c.z + 1.0F / sx, c.w + 1.0F / sy}, fbw,
                      fbh, displaysize_);
        c = {static_cast<float>(p.x0), static_cast<float>(p.y0), static_cast<float>(p.x1),
             static_cast<float>(p.y1)};
    }
    joinareas(changed);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glViewport(0, 0, fbw, fbh);
    glClearColor(0.0F, 0.0F, 0.0F, 0.0F);
    std::vector<OverlayArea> within;
    for (const ImVec4 &c : changed) {
        const PixelArea p{static_cast<int>(c.x), static_cast<int>(c.y), static_cast<int>(c.z),
                          static_cast<int>(c.w)};
        if (p.x1 <= p.x0 || p.y1 <= p.y0) {
            continue;
        }
        const OverlayArea a{static_cast<float>(p.x0) / sx, static_cast<float>(p.y0) / sy,
                            static_cast<float>(p.x1) / sx, static_cast<float>(p.y1) / sy};
        within.push_back(a);
        // Inside an opaque panel or plate, clear of its border, its square
        // background is drawn first and covers the area: clearing it would
        // only cost a software rasteriser one more pass.
        const bool covered =
            std::any_of(areas_.opaque.begin(), areas_.opaque.end(), [&](const OverlayArea &o) {
                return a.x0 >= o.x0 + 2.0F && a.y0 >= o.y0 + 2.0F && a.x1 <= o.x1 - 2.0F &&
                       a.y1 <= o.y1 - 2.0F;
            });
        if (!covered) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(p.x0, p.y0, p.x1 - p.x0, p.y1 - p.y0); // the cache keeps its top row first
            glClear(GL_COLOR_BUFFER_BIT);
            glDisable(GL_SCISSOR_TEST);
        }
    }
    drawtopfirst(*data, within);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    copy();
}

void OverlayCache::copy() {
    const int fbw = width_, fbh = height_;
    auto pixels = [&](const OverlayArea &a) { return pixelarea(a, fbw, fbh, displaysize_); };
    // The opaque areas: a copy, row for row.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    for (const OverlayArea &a : areas_.opaque) {
        const PixelArea p = pixels(a);
        if (p.x1 > p.x0 && p.y1 > p.y0) {
            glBlitFramebuffer(p.x0, p.y1, p.x1, p.y0, p.x0, fbh - p.y1, p.x1, fbh - p.y0,
                              GL_COLOR_BUFFER_BIT, GL_NEAREST);
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (areas_.blended.empty()) {
        return;
    }

    // The labels, blended: two triangles per area, x y u v each, u v in
    // [0, 1] with v counted from the top, x y in clip space.
    quads_.clear();
    for (const OverlayArea &a : areas_.blended) {
        const PixelArea p = pixels(a);
        const float x0 = static_cast<float>(p.x0) / static_cast<float>(fbw);
        const float x1 = static_cast<float>(p.x1) / static_cast<float>(fbw);
        const float v0 = static_cast<float>(p.y0) / static_cast<float>(fbh);
        const float v1 = static_cast<float>(p.y1) / static_cast<float>(fbh);
        for (const auto &[u, v] :
             {std::pair{x0, v1}, {x1, v1}, {x1, v0}, {x0, v1}, {x1, v0}, {x0, v0}}) {
            quads_.insert(quads_.end(), {2.0F * u - 1.0F, 1.0F - 2.0F * v, u, v});
        }
    }
    glViewport(0, 0, fbw, fbh);
    glDisable(GL_DEPTH_TEST);
    glUseProgram(quadprogram_);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture_);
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

bool OverlayCache::prepare(int fbw, int fbh) {
    if (fbo_ != 0 && fbw == width_ && fbh == height_) {
        return true;
    }
    release();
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
    if (!maketarget(fbw, fbh, fbo_, texture_)) {
        release();
        return false;
    }
    width_ = fbw;
    height_ = fbh;
    valid_ = false;
    return true;
}

void OverlayCache::release() {
    if (fbo_ != 0) {
        glDeleteFramebuffers(1, &fbo_);
        glDeleteTextures(1, &texture_);
    }
    fbo_ = texture_ = 0;
    width_ = height_ = 0;
    valid_ = false;
}

} // namespace app::display
