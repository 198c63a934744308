// The teaching overlay drawn over the scene with Dear ImGui: the readout
// panel, the legend of the controls, labels at periapsis and apoapsis, and
// the collision and escape banners.
#pragma once

#include "app/readout.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

struct GLFWwindow;
struct ImDrawData;
struct ImDrawList;

namespace app::display {

class Overlay {
  public:
    Overlay() = default;
    Overlay(const Overlay &) = delete;
    Overlay &operator=(const Overlay &) = delete;
    ~Overlay();

    // After the window's own input callbacks are set: ImGui chains to them.
    bool init(GLFWwindow *window);

    // Draws over the current picture, for the orbit `el` of the test body
    // (meaningless while the pair is `frozen`). `viewproj` places the
    // labels; `now` (seconds) paces the refresh of the numbers.
    void draw(const glm::mat4 &viewproj, const sim::OrbitElements &el, bool frozen, double now,
              double stepspersecond);

    // True while the pointer is over the panel or dragging it: such mouse
    // input is not meant for the camera.
    bool wantsmouse() const;

  private:
    struct CachedWindow {
        ImDrawList *list = nullptr;
        float x = 0, y = 0, width = 0, height = 0; // in window coordinates
    };
    static CachedWindow cachedwindow();
    void present(ImDrawData *data);
    bool preparecache(int fbw, int fbh);
    void releasecache();

    bool initialised_ = false;
    CachedWindow cached_[3]; // the readout panel, the legend and the teaching tools
    unsigned int cachefbo_ = 0, cachetexture_ = 0;
    unsigned int quadprogram_ = 0, quadvao_ = 0, quadvbo_ = 0;
    std::vector<float> quads_;
    int cachewidth_ = 0, cacheheight_ = 0;
    std::uint64_t signature_ = 0;
    bool cachevalid_ = false;
    Readout readout_;
    double nextrefresh_ = 0.0;
    unsigned long long lessonrevision_ = ~0ULL;
};

} // namespace app::display
