// The 3D scene display: a window showing the scene's display objects, user
// camera control by mouse, key-down events by name, and the paced call that
// holds the main loop to a rate.
#pragma once

#include "app/kickpreview.h"
#include "app/loop.h"
#include "app/picture.h"
#include "overlay.h"
#include "renderer.h"
#include "sleeper.h"
#include "window.h"

#include <array>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace app::display {

// What the loop has done so far, for benchmarks; firstframe is in seconds
// from open().
using LoopStats = app::LoopStats;

class Display {
  public:
    Display();
    Display(const Display &) = delete;
    Display &operator=(const Display &) = delete;
    ~Display() = default;

    // Opens the window and prepares drawing. On failure returns false with
    // a one-line reason in `error`.
    bool open(const std::string &title, int width, int height, std::string &error);

    // The pacing call (see Loop::pace) in this window: mouse input goes to
    // the camera, pending key-down events to the scene's key handler one
    // after another. Returns false once the user has asked to close the
    // window.
    bool rate(double rate) { return loop_.pace(rate); }

    // Pacing calls at `rate()` a second, each followed by one call of
    // `step`, until the user has closed the window.
    void run(double (*rate)(), void (*step)()) { loop_.run(rate, step); }

    // In the browser, which must not block: one animation frame (see
    // Loop::frame), with the canvas fitted to the page first.
    void runframe(double (*rate)(), void (*step)());

    // Seconds since open().
    double now() const;
    const LoopStats &stats() const { return loop_.stats(); }
    // Whether the teaching overlay (readout panel, predicted orbit) is shown.
    void setoverlay(bool shown) { overlayshown_ = shown; }
    // Steps per second over the last full second.
    double stepspersecond() const { return loop_.stepspersecond(); }
    // Queues a key-down event as if typed: the next pacing call hands it to
    // the key handler after the window's own. For test drives.
    void injectkey(const std::string &key) { injected_.push_back(key); }
    // The readout the overlay shows (refreshed a few times a second).
    const Readout &readout() const { return overlay_.readout(); }
    float legendtop() const { return overlay_.legendtop(); }

  private:
    // What a frame drawn now would show; nothing while minimised. Brings
    // the overlay's readout up to date first.
    std::optional<Picture> picture(double t);
    void drawframe();
    // Polls the window; mouse input to the camera, keys to the key handler.
    void applyinput();

    Window window_;
    Renderer renderer_;
    Overlay overlay_;
    Sleeper sleeper_;
    std::chrono::steady_clock::time_point start_;
    Loop loop_;
    bool overlayshown_ = true;
    std::vector<std::string> injected_;
    std::array<KickPreviewPath, 4> previews_; // worked out only while shown
};

} // namespace app::display
