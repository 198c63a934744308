// The overlay as last drawn, kept in a texture of the window's size and
// copied into every frame: Dear ImGui's many small quads of text are drawn
// only where they change.
#pragma once

#include "app/display/overlay/overlaychanges.h"
#include "app/display/overlay/overlaypanels.h"

#include <glm/glm.hpp>
#include <vector>

namespace app::display {

// Draws `lists` with Dear ImGui's renderer into the bound framebuffer, laid
// out as `frame`.
void drawlists(const ImDrawData &frame, ImDrawList **lists, int count);

class OverlayCache {
  public:
    OverlayCache() = default;
    OverlayCache(const OverlayCache &) = delete;
    OverlayCache &operator=(const OverlayCache &) = delete;
    ~OverlayCache();

    // Whether the cache holds a picture of a framebuffer `fbw` by `fbh`.
    bool holds(int fbw, int fbh) const { return valid_ && fbw == width_ && fbh == height_; }
    // Draws afresh where `data` differs from what the cache holds, then
    // copies the `areas` that hold something into the window. Without a
    // cache, draws `data` straight into the window.
    void present(ImDrawData *data, const OverlayAreas &areas);
    // Copies the picture held into the window.
    void copy();

  private:
    void drawtopfirst(const ImDrawData &frame, const std::vector<OverlayArea> &within);
    bool prepare(int fbw, int fbh);
    void release();

    OverlayAreas areas_;
    glm::vec2 displaysize_{1.0F, 1.0F}; // of the areas
    // The overlay as last drawn, top row first.
    unsigned int fbo_ = 0, texture_ = 0;
    unsigned int quadprogram_ = 0, quadvao_ = 0, quadvbo_ = 0;
    std::vector<float> quads_;
    int width_ = 0, height_ = 0;
    bool valid_ = false;
    // The drawing commands the cache holds, and this frame's.
    DrawRecord drawn_, now_;
};

} // namespace app::display
