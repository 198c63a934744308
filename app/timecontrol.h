// The time controls: pause and resume, one step at a time, and slow motion.
// The main loop asks them for the rate of its pacing call and, after each
// pacing call, whether to take the integration step. Key commands are
// handled in the pacing call whatever they say, so a kick made while time
// is stopped is shown at once and acts when time runs again.
#pragma once

#include "scene.h"

namespace app {

// Slow motion as a divisor of the full pace.
enum class Slowmotion { full = 1, quarter = 4, sixteenth = 16 };

class TimeControl {
  public:
    bool paused() const { return paused_; }
    void pause() { paused_ = true; }
    void resume();
    void togglepause();
    // Stops time if it runs and lets exactly one more iteration take its
    // step; each call adds one.
    void step();

    Slowmotion slowmotion() const { return slow_; }
    // Ignores anything but the three speeds.
    void setslowmotion(Slowmotion s);
    // Fraction of the full pace: 1, 1/4 or 1/16.
    double factor() const { return 1.0 / static_cast<int>(slow_); }
    // The rate for the pacing call, in iterations per second: the full
    // 150 times the slow-motion factor, whether or not time is stopped.
    double rate() const { return steprate * factor(); }

    // Called once after every pacing call: whether this iteration takes its
    // integration step.
    bool takestep();
    // Steps taken so far, for the steps-per-second readout.
    long long steps() const { return steps_; }

  private:
    bool paused_ = false;
    int pendingsteps_ = 0;
    Slowmotion slow_ = Slowmotion::full;
    long long steps_ = 0;
};

extern TimeControl timecontrol;

} // namespace app
