// A line's buffer of points as the GPU gets it: each point x y z, its
// opacity and how many layers of the line it stands for (laps of the trail
// lying on top of each other drawn once), with the point its start joins on
// to before them and the one its end joins on to after them. A segment with
// an end of negative opacity is a gap between two pieces of the line.
#pragma once

#include "sim/vec3.h"

#include <glm/glm.hpp>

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

// The view a line is dashed for: the scene-to-clip matrix and the depth
// (clip w) of the view's centre. A default one (no depth) dashes the whole
// line at the unit given.
struct DashView {
    glm::dmat4 viewproj{1.0};
    double centredepth = 0.0;
};

// How much wider than the window the part of a line that is dashed is, so
// that its ends at the window's edges are drawn out beyond them.
inline constexpr double dashmargin = 1.25;
// Beyond this many times the view centre's depth the unit grows with the
// depth, so a dash far behind the centre looks as long on the screen as
// one at that depth: a whole orbit in view (nearer than 2 × the centre's
// depth, see Camera's fit) is dashed at the unit given.
inline constexpr double dashdepthfree = 2.0;
// At most this many cuts into dashes in a line (four to a pattern); past
// them the rest of the line is drawn solid. A dashed line in view has at
// most 1 + 4 × its segments in view + 3 × maxdashcuts points.
inline constexpr std::size_t maxdashcuts = 2048;

// Cuts the points so far (after startline(), before padends()) into dashes
// along the line, `pattern` in units of `unit`, from the line's start;
// the opacity and layers of a cut follow the segment's. A gap already
// there stays one, and the pattern runs on across it. Nothing for a unit,
// or a whole pattern, that is not above zero.
//
// With a `view`, only what is in it is kept: the line is clipped to the
// view's frustum (widened by `dashmargin`, in front of its near plane, at
// depth w > 1 % of the centre's), the pattern running on through what is
// left out so the dashes stay where they were as the view turns, and the
// unit grows with the depth beyond `dashdepthfree` × the centre's. A dash
// in view so spans at least pattern × unit / (dashdepthfree × the centre's
// depth) of the window, whatever the orbit and the zoom, and no more than
// `maxdashcuts` are made. `scratch` is reused for the result's storage.
inline void dashline(std::vector<float> &points, const DashLengths &pattern, double unit,
                     const DashView &view, std::vector<float> &scratch) {
    double whole = 0.0;
    for (const float l : pattern) {
        whole += std::max(0.0F, l);
    }
    const std::size_t n = points.size() / pointfloats - 1;
    if (!(unit > 0.0) || !std::isfinite(unit) || !(whole > 0.0) || n < 2) {
        return;
    }
    const bool clipped = view.centredepth > 0.0 && std::isfinite(view.centredepth);
    const double nearw = 0.01 * view.centredepth;
    const double freew = dashdepthfree * view.centredepth;
    std::vector<float> &out = scratch;
    startline(out);
    const auto at = [&](std::size_t i) { return points.data() + pointfloats * (i + 1); };
    using Point = std::array<float, pointfloats>;
    const auto mix = [](const float *a, const float *b, double t) {
        Point m{};
        for (std::size_t k = 0; k < pointfloats; ++k) {
            m[k] = static_cast<float>(a[k] + (b[k] - a[k]) * t);
        }
        return m;
    };
    const auto put = [&](const Point &p) { out.insert(out.end(), p.begin(), p.end()); };
    bool down = false; // the last point put is where the line is drawn on from
    // The pen starts drawing at `p`: after a gap unless it is drawing already.
    const auto moveto = [&](const Point &p) {
        if (!down) {
            appendgap(out, {p[0], p[1], p[2]});
            put(p);
            down = true;
        }
    };
    const auto lineto = [&](const Point &p) {
        if (down) {
            put(p);
        }
    };

    std::size_t piece = 0;                    // of the pattern
    double left = std::max(0.0F, pattern[0]); // of it, in units
    std::size_t cuts = 0;
    const auto on = [&] { return piece % 2 == 0; };
    const auto next = [&] {
        piece = (piece + 1) % pattern.size();
        left = std::max(0.0F, pattern[piece]);
    };
    // Runs the pattern on by `units` without cutting (in time independent
    // of how many patterns that is).
    const auto runon = [&](double units) {
        if (!(units < left)) {
            units = std::fmod(units - left, whole);
            next();
            for (int k = 0; k < 8 && !(units < left); ++k) {
                units -= left;
                next();
            }
            left = std::max(0.0, left - units);
        } else {
            left -= units;
        }
    };
    // The unit at depth w.
    const auto unitat = [&](double w) { return clipped && w > freew ? unit * w / freew : unit; };

    for (std::size_t i = 0; i + 1 < n; ++i) {
        const float *a = at(i), *b = at(i + 1);
        const double length = std::hypot(b[0] - a[0], b[1] - a[1], b[2] - a[2]);
        const bool gap = a[3] < 0.0F || b[3] < 0.0F;
        if (!std::isfinite(length)) {
            down = false;
            continue;
        }
        // The part of the segment in view, [t0, t1], and its ends' depths.
        double t0 = 0.0, t1 = 1.0, wa = 0.0, wb = 0.0;
        if (clipped) {
            const glm::dvec4 ca = view.viewproj * glm::dvec4(a[0], a[1], a[2], 1.0);
            const glm::dvec4 cb = view.viewproj * glm::dvec4(b[0], b[1], b[2], 1.0);
            wa = ca.w;
            wb = cb.w;
            const double m = dashmargin;
            const std::array<double, 5> fa{m * ca.w - ca.x, m * ca.w + ca.x, m * ca.w - ca.y,
                                           m * ca.w + ca.y, ca.w - nearw};
            const std::array<double, 5> fb{m * cb.w - cb.x, m * cb.w + cb.x, m * cb.w - cb.y,
                                           m * cb.w + cb.y, cb.w - nearw};
            for (std::size_t k = 0; k < fa.size(); ++k) {
                if (fa[k] < 0.0 && fb[k] < 0.0) {
                    t0 = 1.0;
                    t1 = 0.0;
                } else if (fa[k] < 0.0) {
                    t0 = std::max(t0, fa[k] / (fa[k] - fb[k]));
                } else if (fb[k] < 0.0) {
                    t1 = std::min(t1, fa[k] / (fa[k] - fb[k]));
                }
            }
        }
        const auto depth = [&](double t) { return wa + (wb - wa) * t; };
        if (gap || !(t0 < t1)) {
            // Out of view (or a gap): the pattern runs on, nothing is cut.
            down = false;
            runon(length / unitat(std::max(wa, wb)));
            continue;
        }
        if (t0 > 0.0) {
            down = false;
            runon(length * t0 / unitat(std::max(depth(0.0), depth(t0))));
        }
        // The part in view, in stretches over which the depth at most
        // doubles, each at the unit of its nearer end.
        double t = t0;
        while (t < t1) {
            double end = t1;
            const double w = depth(t);
            // The depth at which this stretch ends, if before t1.
            const double target = wb > wa ? 2.0 * std::max(w, freew) : (w > freew ? 0.5 * w : 0.0);
            if (clipped && wb != wa && target > std::min(wa, wb) && target < std::max(wa, wb)) {
                end = std::clamp((target - wa) / (wb - wa), t, t1);
            }
            if (!(end > t)) {
                end = t1;
            }
            const double u = unitat(std::min(depth(t), depth(end)));
            const double stretch = length * (end - t); // along the line
            if (on()) {
                moveto(mix(a, b, t));
            }
            double done = 0.0;
            while (cuts < maxdashcuts && stretch - done > left * u) {
                done += left * u;
                const Point cut = mix(a, b, t + (end - t) * done / stretch);
                if (on()) {
                    lineto(cut); // the dash ends here
                    down = false;
                } else {
                    moveto(cut); // and the next begins
                }
                next();
                ++cuts;
            }
            if (cuts < maxdashcuts) {
                left -= (stretch - done) / u;
            } else if (!on()) {
                next(); // no more cuts: the rest is drawn
                moveto(mix(a, b, t + (end - t) * done / std::max(stretch, 1e-300)));
            }
            t = end;
        }
        if (on()) {
            lineto(t1 < 1.0 ? mix(a, b, t1) : mix(b, b, 0.0));
        }
        if (t1 < 1.0) {
            down = false;
            runon(length * (1.0 - t1) / unitat(std::max(depth(t1), depth(1.0))));
        }
    }
    // A line ending in a gap ends at the last dash; a lone point after a
    // gap is no dash.
    while (out.size() > pointfloats && out[out.size() - pointfloats + 3] < 0.0F) {
        out.resize(out.size() - pointfloats);
    }
    if (out.size() >= 3 * pointfloats && out[out.size() - 2 * pointfloats + 3] < 0.0F) {
        out.resize(out.size() - pointfloats);
        while (out.size() > pointfloats && out[out.size() - pointfloats + 3] < 0.0F) {
            out.resize(out.size() - pointfloats);
        }
    }
    points.swap(out);
}

// The same for the whole line, at `unit` everywhere.
inline void dashline(std::vector<float> &points, const DashLengths &pattern, double unit) {
    std::vector<float> scratch;
    dashline(points, pattern, unit, DashView{}, scratch);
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
