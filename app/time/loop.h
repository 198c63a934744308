// The main loop: the pacing call that holds it to a rate, draws when a
// frame is due and hands on input, and the work after each pacing call.
// The clock, the sleep and the window come in from outside, so the loop
// runs the same on a fake clock.
#pragma once

#include "app/time/pacer.h"

#include <functional>
#include <optional>

namespace app {

// Frames a second at most.
inline constexpr double framerate = 60.0;

// What the loop needs from the window it runs in. Times are seconds on the
// clock `now` reads.
struct LoopIo {
    std::function<double()> now;
    // Returns at the given time or a little after it, at once if it has
    // passed; never spins.
    std::function<void(double)> sleepuntil;
    // Takes the window's events: mouse input to the camera, pending key-down
    // events to the scene's key handler.
    std::function<void()> input;
    // Whether the user has asked to close the window.
    std::function<bool()> closing;
    // Whether a frame drawn at this time would show anything the last one
    // shown did not, or is one of the frames that settle it (Settling): its
    // picture worked out once, asked only when a frame may be drawn; false
    // while there is no drawing area (minimised).
    std::function<bool(double)> changed;
    // Draws and shows that frame.
    std::function<void()> draw;
};

// What the loop has done so far, for benchmarks.
struct LoopStats {
    long long iterations = 0;
    long long frames = 0;
    double firstframe = -1.0; // time of the first frame shown
    double dropped = 0.0;     // seconds lost to stalls (Pacer::dropped)
    // Seconds the last pacing call came after its deadline (less than
    // zero: the next deadline is still ahead). With `dropped`, the clock's
    // time less both changes is the periods the iterations kept.
    double behind = 0.0;
};

class Loop {
  public:
    explicit Loop(LoopIo io) : io_(std::move(io)) {}

    // The pacing call: draws the picture when one is due (at most
    // `framerate` a second, and only when it has changed), sleeps so that
    // calls come no faster than `rate` a second and takes input while it
    // waits. Returns false once the user has asked to close the window.
    bool pace(double rate);

    // Pacing calls at `rate()` iterations a second (asked afresh before
    // each), each followed by one call of `step`, until the window closes
    // or `step` returns false.
    void run(const std::function<double()> &rate, const std::function<bool()> &step);

    // For a page, which must not block: one animation frame. Runs every
    // iteration whose pacing deadline has come (each takes input, then
    // calls `step`), never one ahead of its deadline, then draws the
    // picture if a frame is due. Returns the time at the frame's start.
    double frame(const std::function<double()> &rate, const std::function<void()> &step);

    // See Pacer::setstall.
    void setstall(double seconds) { pacer_.setstall(seconds); }

    const LoopStats &stats() const { return stats_; }
    // Steps per second over the last full second (over the first quarter
    // of a second after time starts again); 0 from the moment time stops.
    double stepspersecond() const { return stepspersecond_; }

  private:
    void drawifdue(double t);
    // Updates the steps-per-second figure once a second, and at once when
    // time stops.
    void countsteps(double t);

    LoopIo io_;
    Pacer pacer_;
    FrameSchedule frames_{framerate};
    LoopStats stats_;
    bool started_ = false;  // by animation frames
    double deadline_ = 0.0; // of the next iteration, by animation frames
    double ratewindowstart_ = 0.0;
    long long ratewindowsteps_ = 0;
    double stepspersecond_ = 0.0;
};

} // namespace app
