#include "orbit.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace sim {

namespace {

constexpr double inf = std::numeric_limits<double>::infinity();

// Angular momentum this small against distance times speed counts as radial
// motion: the ellipse would be thinner than rounding can resolve.
constexpr double radialtolerance = 1e-12;

// Below this eccentricity the orbit is treated as a circle and periapsis is
// put at the current position.
constexpr double circletolerance = 1e-12;

bool finite(const Vec3 &v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// A unit vector perpendicular to u, for a plane with no defined orientation.
Vec3 anyperpendicular(const Vec3 &u) {
    const Vec3 axis = std::abs(u.x) < 0.9 ? Vec3{1, 0, 0} : Vec3{0, 1, 0};
    const Vec3 n = cross(u, axis);
    return n / mag(n);
}

} // namespace

OrbitElements orbitelements(const Vec3 &relpos, const Vec3 &relvel, double mu) {
    OrbitElements el;
    el.mu = mu;
    if (!finite(relpos) || !finite(relvel) || !std::isfinite(mu) || !(mu > 0.0)) {
        el.mu = std::isfinite(mu) ? mu : 0.0;
        el.degenerate = true;
        return el;
    }
    el.distance = mag(relpos);
    el.speed = mag(relvel);
    if (el.distance == 0.0) {
        // At the bottom of the well: nowhere to go, nothing to draw.
        el.energy = -inf;
        el.e = 1.0;
        el.bound = true;
        el.degenerate = true;
        return el;
    }

    const Vec3 rhat = relpos / el.distance;
    const Vec3 h = cross(relpos, relvel);
    el.energy = el.speed * el.speed / 2.0 - mu / el.distance;
    el.angmom = mag(h);
    el.bound = el.energy < 0.0;
    el.a = el.energy == 0.0 ? inf : -mu / (2.0 * el.energy);
    el.apoapsis = inf; // bound orbits get theirs below
    el.period = inf;
    if (el.bound) {
        el.period = 2.0 * std::numbers::pi * std::sqrt(el.a * el.a * el.a / mu);
    }

    if (el.angmom <= radialtolerance * el.distance * el.speed) {
        // Straight in or out along rhat: the conic collapses onto a line
        // through the centre, which is both focus and periapsis.
        el.degenerate = true;
        el.e = 1.0;
        el.periapsisdir = -rhat;
        el.trueanomaly = std::numbers::pi;
        if (el.bound) {
            el.apoapsis = 2.0 * el.a;
        }
        return el;
    }

    el.normal = h / el.angmom;
    el.p = el.angmom * el.angmom / mu;
    // Eccentricity vector ((v^2 - mu/r) r - (r.v) v) / mu points at periapsis.
    const Vec3 evec =
        ((el.speed * el.speed - mu / el.distance) * relpos - dot(relpos, relvel) * relvel) / mu;
    el.e = mag(evec);
    el.periapsisdir = el.e > circletolerance ? evec / el.e : rhat;
    // Remove whatever rounding left of the normal component.
    el.periapsisdir = el.periapsisdir - dot(el.periapsisdir, el.normal) * el.normal;
    const double plen = mag(el.periapsisdir);
    el.periapsisdir = plen > 0.0 ? el.periapsisdir / plen : anyperpendicular(el.normal);
    el.motiondir = cross(el.normal, el.periapsisdir);
    el.trueanomaly = std::atan2(dot(relpos, el.motiondir), dot(relpos, el.periapsisdir));

    // p / (1 + e) holds for every conic and stays accurate near e = 1.
    el.periapsis = el.p / (1.0 + el.e);
    if (el.bound) {
        el.apoapsis = 2.0 * el.a - el.periapsis;
    }
    return el;
}

OrbitElements orbitelements(const Body &central, const Body &body) {
    return orbitelements(body.pos - central.pos, body.vel - central.vel, central.mass + body.mass);
}

Vec3 periapsispoint(const OrbitElements &el, const Vec3 &centre) {
    return centre + el.periapsis * el.periapsisdir;
}

std::optional<Vec3> apoapsispoint(const OrbitElements &el, const Vec3 &centre) {
    if (!el.bound) {
        return std::nullopt;
    }
    return centre - el.apoapsis * el.periapsisdir;
}

void orbitpath(const OrbitElements &el, const Vec3 &centre, int points, double maxradius,
               std::vector<Vec3> &out) {
    out.clear();
    if (points < 2 || !finite(centre) || el.distance == 0.0 || !(el.mu > 0.0)) {
        return;
    }
    const bool openok = std::isfinite(maxradius) && maxradius > 0.0;
    const std::size_t n = static_cast<std::size_t>(points);

    if (el.degenerate) {
        // Radial motion: a line from the centre outwards through the body.
        if (!el.bound && !openok) {
            return;
        }
        const double reach = el.bound ? el.apoapsis : maxradius;
        out.push_back(centre);
        out.push_back(centre - reach * el.periapsisdir);
        return;
    }

    const Vec3 &P = el.periapsisdir;
    const Vec3 &Q = el.motiondir;
    out.reserve(n);

    if (el.bound) {
        // Evenly spaced in eccentric anomaly, which keeps both ends of a long
        // ellipse well resolved; periapsis and apoapsis are always vertices.
        const double b = el.a * std::sqrt(std::max(0.0, (1.0 - el.e) * (1.0 + el.e)));
        const std::size_t intervals = n - 1;
        const std::size_t half = std::max<std::size_t>(intervals / 2, 1);
        for (std::size_t i = 0; i < intervals; ++i) {
            const double E =
                i < half ? std::numbers::pi * static_cast<double>(i) / static_cast<double>(half)
                         : std::numbers::pi * (1.0 + static_cast<double>(i - half) /
                                                         static_cast<double>(intervals - half));
            out.push_back(centre + el.a * (std::cos(E) - el.e) * P + b * std::sin(E) * Q);
        }
        out.push_back(out.front());
        return;
    }

    // Open orbit: r = p / (1 + e cos nu), traced in true anomaly from the
    // current position (or where the incoming branch enters maxradius) out to
    // maxradius. This form stays well behaved through e = 1.
    if (!openok || el.periapsis >= maxradius) {
        return;
    }
    const double numax = std::acos(std::clamp((el.p / maxradius - 1.0) / el.e, -1.0, 1.0));
    const double nustart = std::max(el.trueanomaly, -numax);
    if (nustart >= numax) {
        return;
    }
    for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / static_cast<double>(n - 1);
        const double nu = i + 1 == n ? numax : nustart + t * (numax - nustart);
        const double r = std::min(el.p / (1.0 + el.e * std::cos(nu)), maxradius);
        out.push_back(centre + r * std::cos(nu) * P + r * std::sin(nu) * Q);
    }
}

std::vector<Vec3> orbitpath(const OrbitElements &el, const Vec3 &centre, int points,
                            double maxradius) {
    std::vector<Vec3> out;
    orbitpath(el, centre, points, maxradius, out);
    return out;
}

} // namespace sim
