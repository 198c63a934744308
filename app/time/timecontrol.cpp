#include "app/time/timecontrol.h"

#include <limits>

namespace app {

TimeControl timecontrol;

void TimeControl::resume() {
    paused_ = false;
    pendingsteps_ = 0;
}

void TimeControl::togglepause() {
    if (paused_) {
        resume();
    } else {
        pause();
    }
}

void TimeControl::step() {
    paused_ = true;
    if (pendingsteps_ < std::numeric_limits<int>::max()) {
        ++pendingsteps_;
    }
}

void TimeControl::setspeed(Speed s) {
    if (speedsetting(s) != nullptr) {
        speed_ = s;
    }
}

bool TimeControl::takestep() {
    if (paused_) {
        if (pendingsteps_ == 0) {
            return false;
        }
        --pendingsteps_;
    }
    ++steps_;
    return true;
}

} // namespace app
