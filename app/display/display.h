// The 3D scene display: a window showing each frame's view (frameview.h),
// user camera control by mouse, key-down events by name, and the paced
// call that holds the main loop to a rate.
#pragma once

#include "app/display/overlay/overlay.h"
#include "app/display/render/renderer.h"
#include "app/display/sleeper.h"
#include "app/display/window.h"
#include "app/frame/frameview.h"
#include "app/frame/picture.h"
#include "app/time/loop.h"

#include <chrono>
#include <functional>
#include <optional>
#include <string>

namespace app::display {

// What the loop has done so far, for benchmarks; firstframe is in seconds
// from open().
using LoopStats = app::LoopStats;

class Display {
  public:
    // `overlay`: whether the teaching overlay (readout panel, teaching
    // tools, predicted orbit) is shown; the loop's benchmark measures
    // without it too.
    explicit Display(bool overlay = true);
    Display(const Display &) = delete;
    Display &operator=(const Display &) = delete;
    ~Display() = default;

    // Opens the window and prepares drawing. On failure returns false with
    // a one-line reason in `error`.
    bool open(const std::string &title, int width, int height, std::string &error);

    // Passes of the loop (see Loop::run) in this window at `rate()` a
    // second, each taking input and then calling `step`, until the user has closed the
    // window or `step` returns false. Mouse input goes to the camera,
    // pending key-down events and commands to the key path.
    void run(const std::function<double()> &rate, const std::function<bool()> &step);

    // In the browser, which must not block: one animation frame, one turn
    // of the loop (see Loop::turn), with the canvas fitted to the page first.
    void runframe(double (*rate)(), void (*step)());

    // Seconds since open().
    double now() const;
    const LoopStats &stats() const { return loop_.stats(); }
    // Steps per second over the last full second.
    double stepspersecond() const { return loop_.stepspersecond(); }
    // The view of the last frame taken: what the page and the
    // announcements read.
    const FrameView &frame() const { return frame_; }
    float legendtop() const { return overlay_.legendtop(); }

    // After the drawing context was lost and has come back (the browser's
    // WebGL): everything the GPU held is made again from what the program
    // keeps, and the next frame is drawn afresh. False with a one-line
    // reason in `error` if that cannot be done.
    bool restoredrawing(std::string &error);

  private:
    // What a frame drawn now would show; nothing while minimised. Takes
    // the frame's view, and brings the overlay's readout up to date.
    std::optional<Picture> picture(double t);
    void drawframe();
    // Polls the window; mouse input to the camera, keys to the key path.
    void applyinput();

    Window window_;
    std::optional<Renderer> renderer_{std::in_place};
    Overlay overlay_;
    Sleeper sleeper_;
    std::chrono::steady_clock::time_point start_;
    Loop loop_;
    Settling<Picture> pictures_; // the pictures shown, for the loop's redraw
    bool overlayshown_ = true;
    FrameStore store_;
    FrameView frame_;
    unsigned long long aboutseen_ = 0; // About requests already opened
    // Describe's presses shown, until when its words stay on their plate
    // (seconds on the loop's clock), and the words.
    static constexpr double describeshown = 8.0;
    unsigned long long describeseen_ = 0;
    double describeuntil_ = -1.0;
    std::string describewords_;
};

} // namespace app::display
