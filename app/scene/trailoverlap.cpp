#include "app/scene/trailoverlap.h"

#include "app/scene/simplifypath.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace app {

namespace {

// The logarithm of how much of what lies behind a layer of opacity `alpha`
// still shows through it.
double logclear(double alpha) {
    return std::log(std::max(1.0e-4, 1.0 - alpha));
}

// How far either way of an older pass's last match its next one is looked
// for, how many new segments may miss it before it is given up, how often
// (in new segments) the whole trail is scanned for passes newly joined, and
// at most how many passes are followed at once.
constexpr long long reach = 3;
constexpr int maxmisses = 3;
constexpr long long scanevery = 4;
constexpr std::size_t maxcursors = 16;

} // namespace

void TrailOverlap::update(const Trail &trail, double tolerance) {
    const bool usable = tolerance > 0.0 && std::isfinite(tolerance);
    const bool retune = usable != active_ ||
                        (usable && !(tolerance > 0.5 * tolerance_ && tolerance < 2.0 * tolerance_));
    const auto trailend = static_cast<long long>(trail.recorded());
    const long long trailfirst = trailend - static_cast<long long>(trail.size());
    if (ring_.size() != trail.limit() || trail.emptied() != emptied_ || retune ||
        trailfirst > end_ || trailend < end_) {
        restart(trail, tolerance);
    }
    first_ = std::max(first_, trailfirst);
    if (!active_) {
        end_ = trailend;
        return;
    }
    while (end_ < trailend) {
        append(trail.point(static_cast<std::size_t>(end_ - trailfirst)));
    }
}

void TrailOverlap::restart(const Trail &trail, double tolerance) {
    ring_.assign(trail.limit(), Entry{});
    emptied_ = trail.emptied();
    active_ = tolerance > 0.0 && std::isfinite(tolerance);
    tolerance_ = active_ ? tolerance : 0.0;
    first_ = end_ = static_cast<long long>(trail.recorded() - trail.size());
    cursors_.clear();
}

void TrailOverlap::append(const sim::Vec3 &p) {
    at(end_) = Entry{p, {}, {}};
    ++end_;
    if (end_ - first_ >= 2) {
        newsegment(end_ - 2);
    }
}

double TrailOverlap::test(long long k, long long j, const sim::Vec3 &a, const sim::Vec3 &b) {
    Entry &e = at(k);
    const sim::Vec3 &next = at(k + 1).p;
    const sim::Vec3 middle{0.5 * (e.p.x + next.x), 0.5 * (e.p.y + next.y), 0.5 * (e.p.z + next.z)};
    double nearest = -1.0;
    double along = 0.0;
    if (const double d = distancetosegment(e.p, a, b, along); d <= tolerance_) {
        e.start = {j, static_cast<float>(along)};
        nearest = d;
    }
    if (const double d = distancetosegment(middle, a, b, along); d <= tolerance_) {
        e.middle = {j, static_cast<float>(along)};
        nearest = nearest < 0.0 ? d : std::min(nearest, d);
    }
    return nearest;
}

// Segment j, from point j to point j + 1, has just been recorded: it covers
// the test points of older segments it runs along. Those share no point
// with it, so they end at point j - 1 at the latest.
void TrailOverlap::newsegment(long long j) {
    const long long last = j - 2;
    if (last < first_) {
        return;
    }
    const sim::Vec3 a = at(j).p, b = at(j + 1).p;
    for (Cursor &c : cursors_) {
        long long best = -1;
        double bestdistance = 0.0;
        for (long long k = std::max(first_, c.at - reach); k <= std::min(last, c.at + reach); ++k) {
            const double d = test(k, j, a, b);
            if (d >= 0.0 && (best < 0 || d < bestdistance)) {
                best = k;
                bestdistance = d;
            }
        }
        if (best >= 0) {
            c = {best, 0};
        } else {
            ++c.misses;
        }
    }
    // Passes given up, fallen out of the trail or merged into another.
    std::sort(cursors_.begin(), cursors_.end(),
              [](const Cursor &x, const Cursor &y) { return x.at < y.at; });
    std::size_t kept = 0;
    for (std::size_t i = 0; i < cursors_.size(); ++i) {
        const Cursor c = cursors_[i];
        if (c.misses <= maxmisses && c.at >= first_ &&
            (kept == 0 || c.at - cursors_[kept - 1].at > reach)) {
            cursors_[kept++] = c;
        }
    }
    cursors_.resize(kept);
    if (j % scanevery != 0) {
        return;
    }
    for (long long k = first_; k <= last && cursors_.size() < maxcursors; ++k) {
        const bool followed = std::any_of(cursors_.begin(), cursors_.end(), [&](const Cursor &c) {
            return std::llabs(c.at - k) <= reach;
        });
        if (!followed && test(k, j, a, b) >= 0.0) {
            cursors_.push_back({k, 0});
        }
    }
}

void TrailOverlap::resolve(const std::vector<float> &alpha) {
    const auto n = static_cast<std::size_t>(end_ - first_);
    const std::size_t count = alpha.size();
    hidden_.assign(count > 1 ? count - 1 : 0, 0);
    layers_.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        layers_[i] = {alpha[i], 1.0F};
    }
    if (!active_ || count != n || n < 4) {
        return;
    }
    // Newest first: a segment is hidden when its start, its middle and its
    // end each lie near a drawn newer segment, all three near one stretch
    // of it, so the whole of the segment lies along that stretch.
    const auto drawn = [&](const Cover &c, long long &segment) {
        if (c.by < first_ || c.by + 1 >= end_) {
            return false;
        }
        segment = c.by - first_;
        return hidden_[static_cast<std::size_t>(segment)] == 0;
    };
    for (std::size_t i = n - 1; i-- > 0;) {
        const Entry &e = at(first_ + static_cast<long long>(i));
        const Entry &next = at(first_ + static_cast<long long>(i) + 1);
        long long s0 = 0, s1 = 0, s2 = 0;
        if (drawn(e.start, s0) && drawn(e.middle, s1) && drawn(next.start, s2) &&
            std::llabs(s0 - s1) <= 2 && std::llabs(s2 - s1) <= 2) {
            hidden_[i] = 1;
        }
    }
    // Each hidden segment adds its layer to the drawn segment its middle
    // lies on, shared between that segment's ends by where it lies.
    logclear_.assign(n, 0.0);
    weight_.assign(n, 1.0);
    for (std::size_t i = 0; i + 1 < n; ++i) {
        if (hidden_[i] == 0) {
            continue;
        }
        const Cover &c = at(first_ + static_cast<long long>(i)).middle;
        const auto s = static_cast<std::size_t>(c.by - first_);
        const double layer = logclear(0.5 * (alpha[i] + alpha[i + 1]));
        logclear_[s] += (1.0 - c.along) * layer;
        weight_[s] += 1.0 - c.along;
        logclear_[s + 1] += c.along * layer;
        weight_[s + 1] += c.along;
    }
    for (std::size_t i = 0; i < n; ++i) {
        if (weight_[i] > 1.0) {
            const double total = logclear(alpha[i]) + logclear_[i];
            layers_[i] = {static_cast<float>(1.0 - std::exp(total / weight_[i])),
                          static_cast<float>(weight_[i])};
        }
    }
}

} // namespace app
