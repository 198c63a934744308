#include "pacer.h"

#include <cmath>
#include <cstring>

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

// Eight bytes at a time: the overlay's drawing commands, tens of kilobytes,
// are fingerprinted at every frame. The shift folds the high bits of each
// product back down, so a change anywhere in a word reaches every bit.
void Fingerprint::add(const void *data, std::size_t size) {
    const auto *b = static_cast<const unsigned char *>(data);
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, b + i, 8);
        hash_ = (hash_ ^ word) * 1099511628211ULL;
        hash_ ^= hash_ >> 32;
    }
    for (; i < size; ++i) {
        hash_ = (hash_ ^ b[i]) * 1099511628211ULL;
    }
}

bool FrameSchedule::drawnow(double now, std::uint64_t picture) {
    if (now < nextframe_) {
        return false;
    }
    if (!drawn_ || picture != shown_) {
        settling_ = 1;
    } else if (settling_ > 0) {
        --settling_;
    } else {
        return false; // the same picture again: leave the last frame up
    }
    drawn_ = true;
    shown_ = picture;
    nextframe_ += interval_;
    if (nextframe_ < now) {
        nextframe_ = now + interval_; // after a stall or a still spell, no burst
    }
    return true;
}

} // namespace app
