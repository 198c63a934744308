// A line's buffer of points as the GPU gets it: each point x y z, its
// opacity and how many layers of the line it stands for (laps of the trail
// lying on top of each other drawn once), with the point its start joins on
// to before them and the one its end joins on to after them. A segment with
// an end of negative opacity is a gap between two pieces of the line.
#pragma once

#include "sim/vec3.h"

#include <algorithm>
#include <array>
#include <cmath>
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

// The lengths of a dash pattern: on, off, on, off, in units of its length
// along the line (scene units).
using DashLengths = std::array<float, 4>;

// Cuts the points so far (after startline(), before padends()) into dashes
// along the line, `pattern` in units of `unit`, from the line's start;
// the opacity and layers of a cut follow the segment's. A gap already
// there stays one, and the pattern runs on across it. Nothing for a unit,
// or a whole pattern, that is not above zero.
inline void dashline(std::vector<float> &points, const DashLengths &pattern, double unit) {
    double whole = 0.0;
    for (const float l : pattern) {
        whole += std::max(0.0F, l);
    }
    const std::size_t n = points.size() / pointfloats - 1;
    if (!(unit > 0.0) || !(whole > 0.0) || n < 2) {
        return;
    }
    std::vector<float> out;
    startline(out);
    const auto at = [&](std::size_t i) { return points.data() + pointfloats * (i + 1); };
    const auto mix = [](const float *a, const float *b, double t) {
        std::array<float, pointfloats> m{};
        for (std::size_t k = 0; k < pointfloats; ++k) {
            m[k] = static_cast<float>(a[k] + (b[k] - a[k]) * t);
        }
        return m;
    };
    const auto put = [&](const std::array<float, pointfloats> &p) {
        out.insert(out.end(), p.begin(), p.end());
    };
    std::size_t piece = 0;                           // of the pattern
    double left = std::max(0.0F, pattern[0]) * unit; // of it, along the line
    const auto on = [&] { return piece % 2 == 0; };
    put(mix(at(0), at(0), 0.0));
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const float *a = at(i), *b = at(i + 1);
        const double length = std::hypot(b[0] - a[0], b[1] - a[1], b[2] - a[2]);
        double done = 0.0; // along this segment
        while (length - done > left) {
            done += left;
            const std::array<float, pointfloats> cut = mix(a, b, done / length);
            if (on()) {
                put(cut); // the dash ends here
            } else {
                appendgap(out, {cut[0], cut[1], cut[2]});
                put(cut); // and the next begins
            }
            piece = (piece + 1) % pattern.size();
            left = std::max(0.0F, pattern[piece]) * unit;
        }
        left -= length - done;
        if (on() || a[3] < 0.0F || b[3] < 0.0F) {
            put(mix(b, b, 0.0));
        }
    }
    // A line ending in a gap ends at the last dash.
    while (out.size() > pointfloats && out[out.size() - pointfloats + 3] < 0.0F) {
        out.resize(out.size() - pointfloats);
    }
    points.swap(out);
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
