// A line's buffer of points as the GPU gets it: each point x y z, its
// opacity and how many layers of the line it stands for (laps of the trail
// lying on top of each other drawn once), with the point its start joins on
// to before them and the one its end joins on to after them. A segment with
// an end of negative opacity is a gap between two pieces of the line.
#pragma once

#include "sim/vec3.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <vector>

namespace app::display {

// The floats of one point of a line: x y z, opacity, layers.
inline constexpr std::size_t pointfloats = 5;

// Empties a line's buffer of points, leaving room for the point before the
// first.
inline void startline(std::vector<float> &points) {
    points.assign(pointfloats, 0.0F);
}

inline void appendpoint(std::vector<float> &points, const sim::Vec3 &p, float alpha,
                        float layers = 1.0F) {
    points.insert(points.end(), {static_cast<float>(p.x), static_cast<float>(p.y),
                                 static_cast<float>(p.z), alpha, layers});
}

// Appends a gap after the points so far, up to the point `next`: the last
// point again and `next`, both of negative opacity, so the segments across
// it are not drawn. Nothing before the first point.
inline void appendgap(std::vector<float> &points, const sim::Vec3 &next) {
    if (points.size() <= pointfloats) {
        return;
    }
    const auto last = points.end() - static_cast<std::ptrdiff_t>(pointfloats);
    std::array<float, pointfloats> gapstart{};
    std::copy(last, points.end(), gapstart.begin());
    gapstart[3] = -1.0F;
    points.insert(points.end(), gapstart.begin(), gapstart.end());
    appendpoint(points, next, -1.0F);
}

// Completes a line's buffer of points, started with startline(), with the
// points before the first and after the last that its ends are joined to:
// the neighbours across the join for a closed loop, else the end points
// themselves (no joint).
inline void padends(std::vector<float> &points) {
    const std::size_t n = points.size() / pointfloats - 1;
    if (n < 2) {
        return;
    }
    const auto point = [&](std::size_t i) {
        return points.begin() + static_cast<std::ptrdiff_t>(pointfloats * (i + 1));
    };
    const bool closed = n > 2 && std::equal(point(0), point(0) + 3, point(n - 1));
    std::copy(point(closed ? n - 2 : 0), point(closed ? n - 2 : 0) + pointfloats, points.begin());
    const std::size_t last = closed ? 1 : n - 1;
    for (std::size_t k = 0; k < pointfloats; ++k) {
        points.push_back(points[pointfloats * (last + 1) + k]);
    }
}

} // namespace app::display
