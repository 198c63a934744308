// The 3D scene display: a window showing the scene's display objects, user
// camera control by mouse, key-down events by name, and the paced call that
// holds the main loop to a rate.
#pragma once

#include "app/kickpreview.h"
#include "app/pacer.h"
#include "overlay.h"
#include "renderer.h"
#include "sleeper.h"
#include "window.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace app::display {

// What the loop has done so far, for benchmarks.
struct LoopStats {
    long long iterations = 0;
    long long frames = 0;
    double firstframe = -1.0; // seconds from open() to the first frame shown
};

class Display {
  public:
    Display();
    Display(const Display &) = delete;
    Display &operator=(const Display &) = delete;
    ~Display() = default;

    // Opens the window and prepares drawing. On failure returns false with
    // a one-line reason in `error`.
    bool open(const std::string &title, int width, int height, std::string &error);

    // The pacing call: draws the picture when one is due (at most 60 a
    // second, and only when it has changed), sleeps so that calls come no
    // faster than `rate` a second, applies mouse input to the camera and
    // hands pending key-down events to the scene's key handler one after
    // another. Returns false once the user has asked to close the window.
    bool rate(double rate);

    // In the browser, which must not block: one animation frame. Runs every
    // iteration whose pacing deadline has come (at the rate `rate` gives) (each one hands pending
    // key-down events to the key handler, then calls `step`), never one
    // ahead of its deadline, then draws the picture once.
    void runframe(double (*rate)(), void (*step)());

    // Seconds since open().
    double now() const;
    const LoopStats &stats() const { return stats_; }
    // Whether the teaching overlay (readout panel, predicted orbit) is shown.
    void setoverlay(bool shown) { overlayshown_ = shown; }
    // Steps per second over the last full second.
    double stepspersecond() const { return stepspersecond_; }
    // Queues a key-down event as if typed: the next pacing call hands it to
    // the key handler after the window's own. For test drives.
    void injectkey(const std::string &key) { injected_.push_back(key); }
    // The readout the overlay shows (refreshed a few times a second).
    const Readout &readout() const { return overlay_.readout(); }

  private:
    std::uint64_t picture(int fbwidth, int fbheight) const;
    void drawframe(int fbwidth, int fbheight);
    // Draws a frame if one is due and the picture has changed.
    void drawifdue(double t);
    // Updates the steps-per-second readout once a second.
    void countsteps(double t);
    void applyinput();

    Window window_;
    Renderer renderer_;
    Overlay overlay_;
    Pacer pacer_;
    FrameSchedule frames_;
    Sleeper sleeper_;
    std::chrono::steady_clock::time_point start_;
    LoopStats stats_;
    bool overlayshown_ = true;
    double ratewindowstart_ = 0.0;
    long long ratewindowsteps_ = 0;
    double stepspersecond_ = 0.0;
    std::vector<std::string> injected_;
    std::array<KickPreviewPath, 4> previews_; // worked out only while shown
};

} // namespace app::display
