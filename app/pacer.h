// Deadline arithmetic of the paced loop and its choice of when to draw,
// free of any clock so it can be tested with a fake one. Times are in
// seconds.
#pragma once

#include <cstddef>
#include <cstdint>

namespace app {

class Pacer {
  public:
    // Returns the deadline the caller must wait for, given the time now and
    // the rate in iterations per second. Deadlines are absolute (each one a
    // period after the one before), so small delays do not add up; after a
    // stall the lost time is dropped instead of being raced through. A late
    // iteration or a slow frame (less than `stallperiods` periods behind) is
    // made up by the following ones.
    double nextdeadline(double now, double rate);

    static constexpr double stallperiods = 8.0;

    // Counts a stall from a fixed lateness in seconds instead of
    // `stallperiods` periods: for a loop driven by animation frames, whose
    // gaps of tens of milliseconds must all be made up.
    void setstall(double seconds) { stallseconds_ = seconds; }

  private:
    double stallseconds_ = 0.0;
    bool started_ = false;
    double deadline_ = 0.0;
};

// A fingerprint of everything a frame's picture depends on: two frames
// with the same fingerprint look the same.
class Fingerprint {
  public:
    void add(const void *data, std::size_t size);
    template <typename T> void add(const T &value) { add(&value, sizeof value); }
    std::uint64_t value() const { return hash_; }

  private:
    std::uint64_t hash_ = 14695981039346656037ULL; // FNV-1a's start
};

// When to draw: at most `rate` frames a second, and only when the picture
// has changed since the last frame shown. A change is drawn as soon as a
// frame is due, then once more, since the overlay sizes its panels from the
// frame before.
class FrameSchedule {
  public:
    explicit FrameSchedule(double rate) : interval_(1.0 / rate) {}

    // Whether to draw a frame now, showing a picture with this fingerprint.
    // A true answer counts as a frame drawn.
    bool drawnow(double now, std::uint64_t picture);

  private:
    double interval_;
    double nextframe_ = 0.0;
    bool drawn_ = false;
    std::uint64_t shown_ = 0;
    int settling_ = 0;
};

} // namespace app
