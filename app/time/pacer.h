// Deadline arithmetic of the paced loop and its choice of when to draw,
// free of any clock so it can be tested with a fake one. Times are in
// seconds.
#pragma once

#include <optional>

namespace app {

class Pacer {
  public:
    // Returns the deadline the caller must wait for, given the time now and
    // the rate in iterations per second. Deadlines are absolute (each one a
    // period after the one before), so small delays do not add up; after a
    // stall the lost time is dropped instead of being raced through. A late
    // iteration or a slow frame (less than `stallperiods` periods behind,
    // and never less than `shorteststall` seconds) is made up by the
    // following ones.
    double nextdeadline(double now, double rate);

    static constexpr double stallperiods = 8.0;
    // At the fast speeds a period is far shorter than a frame: a frame
    // drawn between two iterations is made up, not counted as a stall.
    static constexpr double shorteststall = 0.05;

    // Counts a stall from a fixed lateness in seconds instead of
    // `stallperiods` periods: for a loop driven by animation frames, whose
    // gaps of tens of milliseconds must all be made up.
    void setstall(double seconds) { stallseconds_ = seconds; }

    // The time lost to stalls so far, in seconds. Beside it, every
    // iteration keeps its period: iterations over the time elapsed less
    // this is the rate asked, however busy the machine.
    double dropped() const { return dropped_; }

  private:
    double stallseconds_ = 0.0;
    double dropped_ = 0.0;
    bool started_ = false;
    double deadline_ = 0.0;
};

// Frames drawn after what a picture shows last changed: one, as Dear ImGui
// sizes panels to their contents a frame late and takes a press and a
// release that came together in two frames.
inline constexpr int settlingframes = 1;

// Whether a frame showing `key` must be drawn afresh: when it differs from
// the one before, and for `settlingframes` frames after a change.
template <typename Key> class Settling {
  public:
    bool due(const Key &key) {
        if (!shown_ || !(*shown_ == key)) {
            shown_ = key;
            left_ = settlingframes;
            return true;
        }
        if (left_ > 0) {
            --left_;
            return true;
        }
        return false;
    }

  private:
    std::optional<Key> shown_;
    int left_ = 0;
};

// When to draw: at most `rate` frames a second, and only when the picture
// has changed since the last frame shown (and while it settles: Settling,
// kept by whoever makes the picture). A change is drawn as soon as a frame
// is due.
class FrameSchedule {
  public:
    explicit FrameSchedule(double rate) : interval_(1.0 / rate) {}

    // Whether a frame may be drawn now: ask for the picture only then.
    bool due(double now) const { return now >= nextframe_; }
    // Counts a frame drawn now: the next is due an interval after this one
    // was.
    void drawn(double now);

  private:
    double interval_;
    double nextframe_ = 0.0;
};

} // namespace app
