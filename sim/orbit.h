// The osculating two-body orbit of the test body about the central body: its
// orbital elements from the current relative position and velocity, and the
// conic they predict as points in scene coordinates for the overlay to draw.
// Nothing here draws; it only computes.
#pragma once

#include "bodies.h"
#include "vec3.h"

#include <optional>
#include <vector>

namespace sim {

// How far an open orbit (or a radial line) is traced by default.
inline constexpr double defaultpathradius = 400.0;

// How finely the predicted conic is traced. Within `fineradius` of the centre
// no segment is longer than `finestep`; beyond it the longest allowed segment
// grows as (r / fineradius)^1.5, which keeps the number of vertices bounded
// for every eccentricity, however long the ellipse. No segment turns through
// more than `maxturn` radians of true anomaly, so small orbits stay round.
struct PathSampling {
    double finestep = 0.25;
    double fineradius = 100.0;
    double maxturn = 0.025;
};

struct OrbitElements {
    double distance = 0.0;    // |relpos|
    double speed = 0.0;       // |relvel|
    double mu = 0.0;          // gravitational parameter G (m2 + m3), G = 1
    double energy = 0.0;      // specific orbital energy v^2/2 - mu/r
    double angmom = 0.0;      // specific angular momentum |r x v|
    double a = 0.0;           // semi-major axis: > 0 bound, < 0 hyperbola, +inf parabola
    double e = 0.0;           // eccentricity; 1 for radial motion
    double p = 0.0;           // semi-latus rectum h^2/mu; 0 for radial motion
    double periapsis = 0.0;   // nearest distance of the conic from the centre
    double apoapsis = 0.0;    // farthest distance; +inf when unbound
    double period = 0.0;      // +inf when unbound
    double trueanomaly = 0.0; // angle of the current position from periapsis, in (-pi, pi]
    bool bound = false;       // energy < 0
    // Radial motion (zero angular momentum, including zero relative velocity),
    // zero distance, or unusable input (mu <= 0, non-finite values).
    bool degenerate = false;
    // Unit vector from the centre towards periapsis. For radial motion it
    // points away from the body (periapsis is the centre itself, the body moves
    // along -periapsisdir); zero when the distance is zero or input unusable.
    Vec3 periapsisdir;
    // Unit vector in the orbital plane, the direction of motion at periapsis;
    // zero when degenerate.
    Vec3 motiondir;
    // Unit angular-momentum vector, normal to the orbital plane; zero when
    // degenerate.
    Vec3 normal;
};

// Elements of the orbit of a body at relpos with velocity relvel relative to
// the centre, under the gravitational parameter mu. For the demo:
// relpos = m3.pos - m2.pos, relvel = m3.vel - m2.vel, mu = m2.mass + m3.mass.
// Never returns NaN; at zero distance energy is -inf.
OrbitElements orbitelements(const Vec3 &relpos, const Vec3 &relvel, double mu);

// The orbit of body about central.
OrbitElements orbitelements(const Body &central, const Body &body);

// True when the body has at least escape speed.
inline bool escaping(const OrbitElements &el) {
    return el.energy >= 0.0;
}

// Periapsis in scene coordinates, centre being the central body's position.
// For radial motion and zero distance this is the centre.
Vec3 periapsispoint(const OrbitElements &el, const Vec3 &centre);

// Apoapsis in scene coordinates; absent when unbound.
std::optional<Vec3> apoapsispoint(const OrbitElements &el, const Vec3 &centre);

// Writes the predicted conic into out (cleared first, its capacity reused) in
// scene coordinates around centre, traced in true anomaly as finely as
// `sampling` asks:
// - bound: a closed loop starting at periapsis, the last vertex equal to the
//   first, in the direction of motion, with apoapsis among the vertices;
// - unbound: from the current position (or from where the incoming branch
//   crosses maxradius) through periapsis if still ahead, out to maxradius;
//   empty when the whole future path lies beyond maxradius;
// - radial motion: the two ends of the line the body moves on, from the centre
//   out to apoapsis (bound) or to maxradius (unbound);
// - zero distance, unusable input, unusable sampling, or an open path with a
//   maxradius that is not finite and positive: empty.
// No vertex is ever NaN or infinite.
void orbitpath(const OrbitElements &el, const Vec3 &centre, double maxradius,
               const PathSampling &sampling, std::vector<Vec3> &out);

std::vector<Vec3> orbitpath(const OrbitElements &el, const Vec3 &centre,
                            double maxradius = defaultpathradius,
                            const PathSampling &sampling = {});

} // namespace sim
