// The overlay as last drawn, kept in a texture of the window's size and
// copied into every frame, so that Dear ImGui's many small quads of text
// are drawn only when what the overlay shows has changed.
#pragma once

#include "overlaypanels.h"

#include <glm/glm.hpp>
#include <memory>
#include <vector>

struct ImDrawData;
struct ImDrawList;

namespace app::display {

// Draws `lists` with Dear ImGui's renderer into the bound framebuffer, laid
// out as `frame`.
void drawlists(const ImDrawData &frame, ImDrawList **lists, int count);

class OverlayCache {
  public:
    OverlayCache();
    OverlayCache(const OverlayCache &) = delete;
    OverlayCache &operator=(const OverlayCache &) = delete;
    ~OverlayCache();

    // Whether the cache holds a picture of a framebuffer `fbw` by `fbh`.
    bool holds(int fbw, int fbh) const {
        return cachevalid_ && fbw == cachewidth_ && fbh == cacheheight_;
    }
    // Brings the cache up to date with `data`, whose `areas` hold
    // something, and copies it into the window; without a cache, draws
    // `data` straight into the window.
    void present(ImDrawData *data, const OverlayAreas &areas, bool changed);
    // Copies the picture held into the window.
    void copycache();

    // In the framebuffer's pixels, top row first.
    struct PixelArea {
        int x0, y0, x1, y1;
    };

  private:
    using Area = OverlayArea;
    void drawtopfirst(const ImDrawData *frame, const std::vector<Area> &within);
    bool preparecache(int fbw, int fbh);
    void releasecache();

    OverlayAreas areas_;
    glm::vec2 displaysize_{1.0F, 1.0F}; // of the areas
    // The overlay as last drawn, top row first.
    unsigned int cachefbo_ = 0, cachetexture_ = 0;
    unsigned int quadprogram_ = 0, quadvao_ = 0, quadvbo_ = 0;
    std::vector<float> quads_;
    int cachewidth_ = 0, cacheheight_ = 0;
    // The drawing commands as they were when the cache was drawn.
    struct DrawHistory;
    std::unique_ptr<DrawHistory> history_;
    bool cachevalid_ = false;
    bool topfirst_ = true;
};

} // namespace app::display
