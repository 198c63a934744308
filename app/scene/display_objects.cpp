#include "app/scene/display_objects.h"

namespace app {

Trail::Trail(int interval, std::size_t limit)
    : interval_(interval < 1 ? 1 : interval), limit_(limit < 1 ? 1 : limit), ring_(limit_) {}

void Trail::positionupdated(const sim::Vec3 &pos) {
    if (++updates_ < interval_) {
        return;
    }
    updates_ = 0;
    if (count_ < limit_) {
        ring_[(head_ + count_) % limit_] = pos;
        ++count_;
    } else {
        ring_[head_] = pos; // overwrite the oldest
        head_ = (head_ + 1) % limit_;
    }
    ++recorded_;
    ++revision_;
}

void Trail::clear() {
    head_ = 0;
    count_ = 0;
    updates_ = 0;
    ++emptied_;
    ++revision_;
}

} // namespace app
