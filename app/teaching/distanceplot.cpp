#include "app/teaching/distanceplot.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace app {

DistancePlot distanceplot{plotwindow, plotevery, 0.02};

namespace {

std::size_t capacityfor(double window, int every, double dt) {
    const double spacing = every * dt;
    if (!(spacing > 0.0) || !(window > 0.0) || !std::isfinite(window / spacing)) {
        return 1;
    }
    return static_cast<std::size_t>(std::lround(window / spacing)) + 1;
}

constexpr double largest = std::numeric_limits<float>::max() / 2.0;

// Stored as float: beyond the float range (or NaN) is kept as the largest.
float tofloat(double v) {
    return static_cast<float>(v >= 0.0 && v <= largest ? v : largest);
}

} // namespace

DistancePlot::DistancePlot(double window, int every, double dt)
    : ring_(capacityfor(window, every, dt), 0.0F), spacing_(std::max(every, 1) * dt),
      every_(std::max(every, 1)) {}

void DistancePlot::stepped(double distance) {
    // The first step after emptying gives the first sample. The count
    // wraps at `every_`, so it never grows past it however long the run.
    const bool sample = updates_ == 0;
    updates_ = (updates_ + 1) % every_;
    if (!sample) {
        return;
    }
    ring_[head_] = tofloat(distance);
    head_ = (head_ + 1) % ring_.size();
    count_ = std::min(count_ + 1, ring_.size());
}

void DistancePlot::clear() {
    updates_ = 0;
    head_ = 0;
    count_ = 0;
}

std::optional<PlotReference> plotreference(const sim::OrbitElements &el, bool frozen) {
    if (frozen || el.degenerate || !std::isfinite(el.periapsis)) {
        return std::nullopt;
    }
    PlotReference ref{el.periapsis, std::nullopt};
    if (el.bound && std::isfinite(el.apoapsis)) {
        ref.apoapsis = el.apoapsis;
    }
    return ref;
}

PlotScale plotscale(const DistancePlot &plot, const std::optional<PlotReference> &ref) {
    double top = 0.0;
    for (std::size_t i = 0; i < plot.size(); ++i) {
        const double v = plot.sample(i);
        if (std::isfinite(v)) {
            top = std::max(top, v);
        }
    }
    if (ref) {
        top = std::max(top, ref->periapsis);
        if (ref->apoapsis) {
            top = std::max(top, *ref->apoapsis);
        }
    }
    if (!(top > 0.0)) {
        top = 1.0;
    }
    return {0.0F, tofloat(top * 1.25)};
}

} // namespace app
