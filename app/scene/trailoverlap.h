// Where a trail runs over itself. On a closed orbit the trail holds the same
// ellipse six times over, and every lap drawn costs (see
// docs/performance.md). A segment that lies, within a tolerance, under a
// newer part of the trail that is drawn anyway need not be drawn: that
// newer part is drawn instead with the opacity that all the layers build up
// together, so the picture stays the same.
//
// The analysis follows the trail point by point as it is recorded, so each
// new point costs a few distance tests near the older passes it runs along,
// and a scan of the whole trail only now and then to find a pass newly
// joined.
#pragma once

#include "app/scene/display_objects.h"
#include "sim/vec3.h"

#include <cstddef>
#include <vector>

namespace app {

// Several coinciding layers of a line, each of opacity `alpha`, drawn as
// one: where a layer alone would cover c of a pixel, together they cover
// 1 - (1 - c alpha)^layers.
struct Layers {
    float alpha = 1.0F;
    float layers = 1.0F;
};

class TrailOverlap {
  public:
    // Brings the analysis up to date with `trail`: segments within
    // `tolerance` (scene units) of a newer part count as lying under it. A
    // tolerance that changes by more than a factor of two starts the
    // analysis afresh; one that is not a positive finite number hides
    // nothing.
    void update(const Trail &trail, double tolerance);

    // Decides, for the trail last passed to update() whose points alone have
    // the opacities `alpha` (one per point, oldest first), which segments
    // are hidden and the layers each point stands for.
    void resolve(const std::vector<float> &alpha);

    // hidden()[i]: whether the segment from point i to point i + 1 lies
    // under drawn newer segments.
    const std::vector<char> &hidden() const { return hidden_; }
    // layers()[i]: what point i of a drawn segment stands for.
    const std::vector<Layers> &layers() const { return layers_; }

  private:
    // The newest segment (numbered by its first point) that a test point
    // lies within the tolerance of, and where along it.
    struct Cover {
        long long by = -1;
        float along = 0.0F;
    };
    // A point, tested itself and with the middle of its segment to the next.
    struct Entry {
        sim::Vec3 p;
        Cover start, middle;
    };
    // A newer segment runs along an older pass near this segment.
    struct Cursor {
        long long at = 0;
        int misses = 0;
    };

    void restart(const Trail &trail, double tolerance);
    void append(const sim::Vec3 &p);
    void newsegment(long long j);
    // Tests segment k's two test points against the segment from a to b
    // (segment j); returns the nearer distance if either lies within the
    // tolerance, else a negative number.
    double test(long long k, long long j, const sim::Vec3 &a, const sim::Vec3 &b);
    Entry &at(long long serial) { return ring_[static_cast<std::size_t>(serial) % ring_.size()]; }
    const Entry &at(long long serial) const {
        return ring_[static_cast<std::size_t>(serial) % ring_.size()];
    }

    std::vector<Entry> ring_;
    long long first_ = 0, end_ = 0; // serials of the points held: [first_, end_)
    double tolerance_ = 0.0;
    bool active_ = false; // a usable tolerance
    unsigned long long emptied_ = 0;
    std::vector<Cursor> cursors_;
    std::vector<char> hidden_;
    std::vector<Layers> layers_;
    std::vector<double> logclear_, weight_; // scratch for resolve()
};

} // namespace app
