// Fewer points for drawing a path: a path recorded at every other step has
// segments far shorter than a pixel can show, and every segment drawn costs
// (see docs/performance.md).
#pragma once

#include "sim/vec3.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace app {

// Distance from `p` to the segment from `a` to `b`, and how far along it (0
// at a, 1 at b) the nearest point lies.
inline double distancetosegment(const sim::Vec3 &p, const sim::Vec3 &a, const sim::Vec3 &b,
                                double &along) {
    const sim::Vec3 ab{b.x - a.x, b.y - a.y, b.z - a.z};
    const sim::Vec3 ap{p.x - a.x, p.y - a.y, p.z - a.z};
    const double len2 = ab.x * ab.x + ab.y * ab.y + ab.z * ab.z;
    const double t =
        len2 > 0.0 ? std::clamp((ap.x * ab.x + ap.y * ab.y + ap.z * ab.z) / len2, 0.0, 1.0) : 0.0;
    along = t;
    const sim::Vec3 d{ap.x - t * ab.x, ap.y - t * ab.y, ap.z - t * ab.z};
    return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

inline double distancetosegment(const sim::Vec3 &p, const sim::Vec3 &a, const sim::Vec3 &b) {
    double along = 0.0;
    return distancetosegment(p, a, b, along);
}

// The indices of the points of a path of `count` points (`at(i)` gives
// point i) to keep so that every point left out lies within `tolerance` of
// the segment drawn in its place. The first and last points are always
// kept, a corner is kept, and a segment spans at most `maxspan` points, so
// the work stays proportional to the length of the path. A tolerance that
// is not a positive finite number keeps every point.
template <typename At>
void simplifypath(std::size_t count, At at, double tolerance, std::vector<std::size_t> &kept,
                  std::size_t maxspan = 64) {
    kept.clear();
    if (count == 0) {
        return;
    }
    const bool thin = tolerance > 0.0 && std::isfinite(tolerance);
    std::size_t i = 0;
    kept.push_back(0);
    while (i + 1 < count) {
        std::size_t best = i + 1;
        for (std::size_t j = i + 2; thin && j < count && j - i <= maxspan; ++j) {
            const sim::Vec3 a = at(i), b = at(j);
            bool fits = true;
            for (std::size_t k = i + 1; k < j && fits; ++k) {
                fits = distancetosegment(at(k), a, b) <= tolerance;
            }
            if (!fits) {
                break;
            }
            best = j;
        }
        kept.push_back(best);
        i = best;
    }
}

} // namespace app
