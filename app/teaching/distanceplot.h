// The distance plot: the test body's distance from the central body over
// the last stretch of simulated time, sampled as the steps are taken, with
// the predicted periapsis and apoapsis to compare it with.
#pragma once

#include "sim/orbit.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace app {

// The chart's level lines of periapsis and apoapsis are dashed, this many
// pixels on and off, and labelled; the distance line is solid.
inline constexpr float chartleveldash = 6.0F, chartlevelgap = 4.0F;

class DistancePlot {
  public:
    // Keeps `window` time units of samples, one every `every` steps of
    // length `dt`: the newest and oldest kept are `window` apart once full.
    DistancePlot(double window, int every, double dt);

    // Called after every integration step with the distance after it.
    void stepped(double distance);
    void clear();

    std::size_t capacity() const { return ring_.size(); }
    std::size_t size() const { return count_; }
    // Time units between two samples.
    double spacing() const { return spacing_; }
    // i = 0 is the oldest sample kept.
    float sample(std::size_t i) const { return ring_[(offset() + i) % ring_.size()]; }
    // Where in the ring the oldest sample is kept.
    std::size_t offset() const { return count_ < ring_.size() ? 0 : head_; }

  private:
    std::vector<float> ring_;
    double spacing_;
    int every_;
    int updates_ = 0;      // steps since the last sample, below every_
    std::size_t head_ = 0; // where the next sample goes
    std::size_t count_ = 0;
};

inline constexpr double plotwindow = 20.0;
inline constexpr int plotevery = 2;

extern DistancePlot distanceplot;

// Reference lines: the predicted periapsis and apoapsis (none when unbound).
struct PlotReference {
    double periapsis = 0.0;
    std::optional<double> apoapsis;
};

// None while frozen or when the orbit is degenerate.
std::optional<PlotReference> plotreference(const sim::OrbitElements &el, bool frozen);

// The vertical extent of the chart: from 0 to a quarter above the largest
// of the samples and the reference values, so all of them are in view with
// room for a label above the highest.
struct PlotScale {
    float lo = 0.0F;
    float hi = 1.0F;
};
PlotScale plotscale(const DistancePlot &plot, const std::optional<PlotReference> &ref);

} // namespace app
