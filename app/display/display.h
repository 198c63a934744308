// The 3D scene display: a window showing the scene's display objects, user
// camera control by mouse, key-down events by name, and the paced call that
// holds the main loop to a rate.
#pragma once

#include "app/pacer.h"
#include "overlay.h"
#include "renderer.h"
#include "window.h"

#include <chrono>
#include <string>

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
    ~Display();

    // Opens the window and prepares drawing. On failure returns false with
    // a one-line reason in `error`.
    bool open(const std::string &title, int width, int height, std::string &error);

    // The pacing call: draws the picture when one is due (at most about 60
    // a second), waits so that calls come no faster than `rate` a second,
    // applies mouse input to the camera and hands pending key-down events
    // to the scene's key handler one after another. Returns false once the
    // user has asked to close the window.
    bool rate(double rate);

    // In the browser, which must not block: one animation frame. Runs every
    // iteration whose pacing deadline has come (each one hands pending
    // key-down events to the key handler, then calls `step`), never one
    // ahead of its deadline, then draws the picture once.
    void runframe(double rate, void (*step)());

    // Seconds since open().
    double now() const;
    const LoopStats &stats() const { return stats_; }
    // Draws only a cleared background: the baseline for CPU measurements.
    void setclearonly(bool clearonly) { clearonly_ = clearonly; }
    // Whether the teaching overlay (readout panel, predicted orbit) is shown.
    void setoverlay(bool shown) { overlayshown_ = shown; }
    // Steps per second over the last full second.
    double stepspersecond() const { return stepspersecond_; }

  private:
    void drawframe();
    void waituntil(double deadline) const;
    void applyinput();

    Window window_;
    Renderer renderer_;
    Overlay overlay_;
    Pacer pacer_;
    double nextframe_ = 0.0;
    std::chrono::steady_clock::time_point start_;
    LoopStats stats_;
    bool clearonly_ = false;
    bool overlayshown_ = true;
    bool finetimer_ = false;
    double ratewindowstart_ = 0.0;
    long long ratewindowiterations_ = 0;
    double stepspersecond_ = 0.0;
};

} // namespace app::display
