// The teaching overlay drawn over the scene with Dear ImGui: its set-up and
// fonts, and each frame's choice between drawing it afresh (the layout is
// in overlaypanels.h) and copying it from its cache (overlaycache.h).
#pragma once

#include "app/display/overlay/overlayredraw.h"
#include "app/frame/frameview.h"
#include "app/teaching/edgemarker.h"
#include "app/teaching/kickpreview.h"

#include <array>
#include <memory>
#include <vector>

struct GLFWwindow;
struct ImDrawData;
struct ImDrawList;

namespace app::display {

class OverlayCache;

class Overlay {
  public:
    Overlay();
    Overlay(const Overlay &) = delete;
    Overlay &operator=(const Overlay &) = delete;
    ~Overlay();

    // After the window's own input callbacks are set: ImGui chains to them.
    bool init(GLFWwindow *window);

    // Follows `frame`'s pixel scale, so text stays sharp and legible on
    // another screen, and its numbers.
    void follow(const FrameView &frame);
    // Grows whenever what the overlay shows changes, through follow().
    unsigned long long revision() const { return scalerevision_ + numbersrevision_; }
    // The legend's top edge as a fraction of the window's height from its
    // top, as last laid out (1 before): the page keeps its own bar above.
    float legendtop() const;
    // The overlay as last laid out (empty before its first frame), which
    // the next frame is taken with (labelsshown.h).
    const OverlayLayout &layout() const { return layout_; }

    // Draws the overlay of `frame` over its picture, its labels (among them
    // the keys of the kick previews, where the frame has them) where the
    // frame places them. `inputevents` counts the input events the window has had so far.
    // A frame in another theme than the last sets the style and the text
    // size afresh.
    void draw(const FrameView &frame, unsigned long long inputevents);

    // Lets go of what the GPU held (a lost drawing context's), then makes
    // it again in the context that came back; the next draw() lays the
    // overlay out afresh.
    void releasedrawing();
    void restoredrawing();

    // True while the pointer is over the panel or dragging it: such mouse
    // input is not meant for the camera.
    bool wantsmouse() const;

  private:
    void setscale(float scale);
    OverlayView view(const FrameView &frame, unsigned long long inputevents) const;
    // Draws the labels that move at every frame into the picture, in the
    // display area of Dear ImGui's `last` frame.
    void drawmoving(const FrameView &frame, const ImDrawData *last);

    GLFWwindow *window_ = nullptr;
    bool initialised_ = false;
    float scale_ = 0.0F;
    Theme theme_ = Theme::dark;              // the one the style and the font were set for
    unsigned long long scalerevision_ = 0;   // times the text's scale changed
    unsigned long long numbersrevision_ = 0; // of the frame's readout
    OverlayRedraw redraw_;
    std::unique_ptr<OverlayCache> cache_;
    OverlayLayout layout_; // as last laid out
    // Labels that move with the body every frame (the kick previews' keys):
    // drawn straight into the picture, under the panels, so that they do
    // not make the cache stale at every frame.
    ImDrawList *moving_ = nullptr;
};

} // namespace app::display
