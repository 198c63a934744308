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

// A unit vector perpendicular to u, for a plane with no defined orientation.
Vec3 anyperpendicular(const Vec3 &u) {
    const Vec3 axis = std::abs(u.x) < 0.9 ? Vec3{1, 0, 0} : Vec3{0, 1, 0};
    const Vec3 n = cross(u, axis);
    return n / mag(n);
}

bool usable(const PathSampling &s) {
    return std::isfinite(s.finestep) && s.finestep > 0.0 && std::isfinite(s.fineradius) &&
           s.fineradius > 0.0 && std::isfinite(s.maxturn) && s.maxturn > 0.0;
}

// The longest segment allowed with an end at distance r from the centre.
double allowedstep(const PathSampling &s, double r) {
    if (r <= s.fineradius) {
        return s.finestep;
    }
    const double x = r / s.fineradius;
    return s.finestep * x * std::sqrt(x); // finestep (r / fineradius)^1.5
}

// No conic needs more vertices than this; a guard against runaway sampling.
constexpr std::size_t maxvertices = 1U << 16;

// Appends the curve at(t) for t from t0 to t1 (> t0), both ends included, in
// steps no longer than `sampling` allows and no wider than `maxturn` in t.
// at(t, r) gives the point and sets r to its distance from the centre;
// speed(t, r) is |d at / dt|, for the first guess of each step.
template <class At, class Speed>
void trace(double t0, double t1, const PathSampling &sampling, At at, Speed speed,
           std::vector<Vec3> &out) {
    double t = t0, r = 0.0;
    Vec3 x = at(t, r);
    out.push_back(x);
    while (t < t1 && out.size() < maxvertices) {
        // First guess from the local speed along the curve, then halve until
        // the chord fits.
        double step = std::min(sampling.maxturn, 0.9 * allowedstep(sampling, r) / speed(t, r));
        double nextt = t1, nextr = 0.0;
        Vec3 next;
        for (;;) {
            nextt = t + step >= t1 ? t1 : t + step;
            next = at(nextt, nextr);
            if (mag(next - x) <= allowedstep(sampling, std::min(r, nextr)) || step < 1e-15) {
                break;
            }
            step /= 2.0;
        }
        out.push_back(next);
        t = nextt;
        r = nextr;
        x = next;
    }
}

// Half an ellipse, periapsis to apoapsis, in eccentric anomaly E. With
// cos E - e written as (1 - e) - 2 sin^2(E / 2), 1 - e as periapsis / a and
// the semi-minor axis as sqrt(a p), every term keeps its precision however
// close e is to 1.
void halfellipse(const OrbitElements &el, const Vec3 &centre, const PathSampling &sampling,
                 std::vector<Vec3> &out) {
    const Vec3 &P = el.periapsisdir;
    const Vec3 &Q = el.motiondir;
    const double a = el.a, b = std::sqrt(el.a * el.p), q = el.periapsis;
    auto at = [&](double E, double &r) {
        const double s = std::sin(E / 2.0), c = std::cos(E / 2.0);
        r = q + 2.0 * a * el.e * s * s;
        return centre + (q - 2.0 * a * s * s) * P + (2.0 * b * s * c) * Q;
    };
    auto speed = [&](double E, double) {
        const double x = a * std::sin(E), y = b * std::cos(E);
        return std::sqrt(x * x + y * y);
    };
    trace(0.0, std::numbers::pi, sampling, at, speed, out);
}

// An open branch from true anomaly nu0 to nu1, out to at most rcap.
void openbranch(const OrbitElements &el, const Vec3 &centre, double nu0, double nu1, double rcap,
                const PathSampling &sampling, std::vector<Vec3> &out) {
    const Vec3 &P = el.periapsisdir;
    const Vec3 &Q = el.motiondir;
    auto at = [&](double nu, double &r) {
        r = std::min(el.p / (1.0 + el.e * std::cos(nu)), rcap);
        return centre + r * std::cos(nu) * P + r * std::sin(nu) * Q;
    };
    auto speed = [&](double nu, double r) {
        const double drdnu = r * r * el.e * std::sin(nu) / el.p;
        return std::sqrt(r * r + drdnu * drdnu);
    };
    trace(nu0, nu1, sampling, at, speed, out);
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

void orbitpath(const OrbitElements &el, const Vec3 &centre, double maxradius,
               const PathSampling &sampling, std::vector<Vec3> &out) {
    out.clear();
    if (!usable(sampling) || !finite(centre) || el.distance == 0.0 || !(el.mu > 0.0)) {
        return;
    }
    const bool openok = std::isfinite(maxradius) && maxradius > 0.0;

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

    if (el.bound) {
        // Periapsis to apoapsis in the direction of motion, then the mirror
        // image of that half back to periapsis.
        halfellipse(el, centre, sampling, out);
        const Vec3 &Q = el.motiondir;
        for (std::size_t k = out.size() - 1; k-- > 1;) {
            const Vec3 rel = out[k] - centre;
            out.push_back(centre + rel - 2.0 * dot(rel, Q) * Q);
        }
        out.push_back(out.front());
        return;
    }

    // Open orbit: from the current position (or where the incoming branch
    // enters maxradius) out to maxradius.
    if (!openok || el.periapsis >= maxradius) {
        return;
    }
    const double numax = std::acos(std::clamp((el.p / maxradius - 1.0) / el.e, -1.0, 1.0));
    const double nustart = std::max(el.trueanomaly, -numax);
    if (nustart >= numax) {
        return;
    }
    openbranch(el, centre, nustart, numax, maxradius, sampling, out);
}

std::vector<Vec3> orbitpath(const OrbitElements &el, const Vec3 &centre, double maxradius,
                            const PathSampling &sampling) {
    std::vector<Vec3> out;
    orbitpath(el, centre, maxradius, sampling, out);
    return out;
}

} // namespace sim
