// The main loop: one turn, the same on the desktop and in a page, runs
// the passes whose deadlines have come (input, then the step) and draws
// when a frame is due; only the waiting between turns differs. The clock,
// the sleep and the window come in from outside, so the loop runs the same
// on a fake clock.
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
    // Seconds the last pass came after its deadline; after a turn, less
    // than zero: the next deadline is still ahead. With `dropped`, the clock's
    // time less both changes is the periods the iterations kept.
    double behind = 0.0;
};

class Loop {
  public:
    explicit Loop(LoopIo io) : io_(std::move(io)) {}

    // One turn of the loop, the same on the desktop and in a page: runs
    // every pass whose deadline has come by the time the turn starts (each
    // takes input, then calls `step`), never one ahead of its deadline,
    // then draws the picture if a frame is due (at most `framerate` a
    // second, and only when it has changed). A turn with no pass due (a
    // long wait in slow motion, cut into frame-sized pieces) still takes
    // input. `rate()`, in passes a second, is asked afresh for each
    // deadline. Returns the time of the next turn: the next deadline, or a
    // frame later if that is sooner.
    double turn(const std::function<double()> &rate, const std::function<bool()> &step);

    // The desktop's driver: turns, sleeping between them to the time each
    // returns, until the user has closed the window or `step` returns
    // false. (A page's animation frames call `turn` instead.)
    void run(const std::function<double()> &rate, const std::function<bool()> &step);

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
    bool started_ = false;
    bool finished_ = false; // the window closed, or a step ended the loop
    double deadline_ = 0.0; // of the next pass
    double ratewindowstart_ = 0.0;
    long long ratewindowsteps_ = 0;
    double stepspersecond_ = 0.0;
};

} // namespace app
