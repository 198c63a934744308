#include "pacer.h"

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
    const double stall = stallseconds_ > 0.0 ? stallseconds_ : stallperiods * period;
    if (now > deadline_ + stall) {
        deadline_ = now; // stalled: start afresh rather than catch up
    }
    return deadline_;
}

double sleepfor(double now, double deadline, double spin) {
    const double left = deadline - now - spin;
    return left > 0.0 ? left : 0.0;
}

} // namespace app
