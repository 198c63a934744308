#include "app/time/pacer.h"

#include <algorithm>
#include <cmath>

namespace app {

double Pacer::nextdeadline(double now, double rate) {
    const double period = (std::isfinite(rate) && rate > 0.0) ? 1.0 / rate : 0.0;
    if (!started_) {
        started_ = true;
        deadline_ = now;
        return deadline_;
    }
    deadline_ += period;
    const double stall =
        stallseconds_ > 0.0 ? stallseconds_ : std::max(stallperiods * period, shorteststall);
    if (now > deadline_ + stall) {
        dropped_ += now - deadline_;
        deadline_ = now; // stalled: start afresh rather than catch up
    }
    return deadline_;
}

void FrameSchedule::drawn(double now) {
    nextframe_ += interval_;
    if (nextframe_ < now) {
        nextframe_ = now + interval_; // after a stall or a still spell, no burst
    }
}

} // namespace app
