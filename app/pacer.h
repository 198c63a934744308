// Deadline arithmetic of the paced loop, free of any clock so it can be
// tested with a fake one. Times are in seconds.
#pragma once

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

// How long to sleep before spinning for the last moment up to a deadline:
// zero when the deadline is within `spin` seconds.
double sleepfor(double now, double deadline, double spin);

} // namespace app
