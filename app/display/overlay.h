// The teaching overlay drawn over the scene with Dear ImGui: the readout
// panel, the legend of the controls, labels at periapsis and apoapsis, and
// the collision and escape banners.
#pragma once

#include "app/kickpreview.h"
#include "app/pacer.h"
#include "app/readout.h"

#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

struct GLFWwindow;
struct ImDrawData;
struct ImDrawList;

namespace app::display {

class Overlay {
  public:
    Overlay();
    Overlay(const Overlay &) = delete;
    Overlay &operator=(const Overlay &) = delete;
    ~Overlay();

    // After the window's own input callbacks are set: ImGui chains to them.
    bool init(GLFWwindow *window);

    // Brings the numbers up to date for the orbit `el` of the test body
    // (meaningless while the pair is `frozen`): at once after a key
    // command, else a few times a second (`now` in seconds). Follows the
    // window's content scale, so text stays sharp and legible on another
    // screen.
    void refresh(const sim::OrbitElements &el, bool frozen, double now, double stepspersecond);
    // Grows whenever what the overlay shows changes, through refresh().
    unsigned long long revision() const { return revision_; }
    const Readout &readout() const { return readout_; }

    // Draws over the current picture; `viewproj` places the labels, among
    // them the keys of the kick previews unless `previews` is null.
    // `fbwidth` by `fbheight` is the framebuffer's size and `inputevents`
    // counts the input events the window has had so far.
    void draw(const glm::mat4 &viewproj, const sim::OrbitElements &el, bool frozen, int fbwidth,
              int fbheight, unsigned long long inputevents,
              const std::array<KickPreviewPath, 4> *previews = nullptr);

    // True while the pointer is over the panel or dragging it: such mouse
    // input is not meant for the camera.
    bool wantsmouse() const;

    // Areas copied from the cache, in window coordinates.
    struct Area {
        float x0, y0, x1, y1;
    };
    // The same in the framebuffer's pixels, top row first.
    struct PixelArea {
        int x0, y0, x1, y1;
    };

  private:
    void setscale(float scale);
    std::uint64_t framekey(const glm::mat4 &viewproj, const sim::OrbitElements &el, bool frozen,
                           int fbwidth, int fbheight, unsigned long long inputevents) const;
    void present(ImDrawData *data);
    void copycache();
    void drawmoving(const ImDrawData *frame);
    void drawtopfirst(const ImDrawData *frame, const std::vector<Area> &within);
    bool preparecache(int fbw, int fbh);
    void releasecache();

    GLFWwindow *window_ = nullptr;
    bool initialised_ = false;
    float scale_ = 0.0F;
    Readout readout_;
    double nextrefresh_ = 0.0;
    unsigned long long refreshes_ = 0; // times the numbers were taken afresh
    unsigned long long lessonrevision_ = ~0ULL;
    unsigned long long revision_ = 0;
    std::vector<Area> opaque_, blended_;
    glm::vec2 displaysize_{1.0F, 1.0F}; // of the areas
    Settling<std::uint64_t> settling_;  // of the frame key
    // The overlay as last drawn, top row first.
    unsigned int cachefbo_ = 0, cachetexture_ = 0;
    unsigned int quadprogram_ = 0, quadvao_ = 0, quadvbo_ = 0;
    std::vector<float> quads_;
    int cachewidth_ = 0, cacheheight_ = 0;
    // The drawing commands as they were when the cache was drawn.
    struct DrawHistory;
    std::unique_ptr<DrawHistory> history_;
    // Labels that move with the body every frame (the kick previews' keys):
    // drawn straight into the picture, under the panels, so that they do
    // not make the cache stale at every frame.
    ImDrawList *moving_ = nullptr;
    bool cachevalid_ = false;
};

} // namespace app::display
