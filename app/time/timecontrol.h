// The time controls: pause and resume, one step at a time, and the speeds.
// The main loop asks them for the rate of its pacing call and, after each
// pacing call, whether to take the integration step. Key commands are
// handled in the pacing call whatever they say, so a kick made while time
// is stopped is shown at once and acts when time runs again.
#pragma once

#include "app/scene/scene.h"

#include <array>

namespace app {

// The speeds, slowest first.
enum class Speed { sixteenth, quarter, full, times4, times16 };

// One speed: every speed runs the same iterations (one pacing call and
// one step of the same length each), only more or fewer of them a second.
struct SpeedSetting {
    Speed speed;
    double factor;     // of the full pace of `steprate` iterations a second
    const char *label; // on its button in the panel
    const char *link;  // in a moment's text (moment.h)
};

// Every speed, in the panel's order; the panel's controls, the page's,
// the announcements and the moments' links all read it.
inline constexpr std::array<SpeedSetting, 5> speeds{{
    {Speed::sixteenth, 1.0 / 16.0, "1/16", "16"},
    {Speed::quarter, 1.0 / 4.0, "1/4", "4"},
    {Speed::full, 1.0, "1", "1"},
    {Speed::times4, 4.0,
     "\xC3\x97"
     "4",
     "x4"},
    {Speed::times16, 16.0,
     "\xC3\x97"
     "16",
     "x16"},
}};

// The setting of `s`; null for anything that is not one of the speeds.
constexpr const SpeedSetting *speedsetting(Speed s) {
    for (const SpeedSetting &setting : speeds) {
        if (setting.speed == s) {
            return &setting;
        }
    }
    return nullptr;
}

class TimeControl {
  public:
    bool paused() const { return paused_; }
    void pause() { paused_ = true; }
    void resume();
    void togglepause();
    // Stops time if it runs and lets exactly one more iteration take its
    // step; each call adds one.
    void step();

    Speed speed() const { return speed_; }
    // Ignores anything but the speeds of the table.
    void setspeed(Speed s);
    // Fraction of the full pace: from 1/16 to 16.
    double factor() const { return speedsetting(speed_)->factor; }
    // The rate for the pacing call, in iterations per second: the full
    // 150 times the speed's factor, whether or not time is stopped.
    double rate() const { return steprate * factor(); }

    // Called once after every pacing call: whether this iteration takes its
    // integration step.
    bool takestep();
    // Steps taken so far, for the steps-per-second readout.
    long long steps() const { return steps_; }

  private:
    bool paused_ = false;
    int pendingsteps_ = 0;
    Speed speed_ = Speed::full;
    long long steps_ = 0;
};

extern TimeControl timecontrol;

} // namespace app
