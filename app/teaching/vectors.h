// The teaching view of vectors: the test body's velocity and the central
// body's pull on it as arrows from its centre, and at a kick the velocity
// triangle, old velocity + delta_v = new velocity, drawn tip to tail. Only
// the arrows' numbers; the renderer draws them.
#pragma once

#include "app/scene/display_objects.h"
#include "app/scene/palette.h"
#include "sim/bodies.h"
#include "sim/vec3.h"

#include <array>

namespace app {

// Time units per unit of arrow: a velocity v is drawn v × velocityscale
// long, the velocity triangle at the same scale.
inline constexpr double velocityscale = 1.0;
// The pull (an acceleration, G = 1) is drawn pullscale times as long, but
// never longer than pullcap, where it grows without bound near the centre.
inline constexpr double pullscale = 4.0;
inline constexpr double pullcap = 8.0;
// The shafts, thinner than the kick arrow's.
inline constexpr double vectorshaft = 0.5;

// The velocity before and after one kick, and the kick, at the point where
// it was made: after == before + delta_v exactly, as keyInput adds it.
struct KickTriangle {
    sim::Vec3 at;
    sim::Vec3 before;
    sim::Vec3 delta_v;
    sim::Vec3 after;

    bool operator==(const KickTriangle &) const = default;
};

// The acceleration of `test` towards `central`: central.mass / r² along
// central.pos - test.pos; zero where the two coincide.
sim::Vec3 pull(const sim::Body &central, const sim::Body &test);

Arrow velocityarrow(const sim::Body &test, const Palette &colours);
Arrow pullarrow(const sim::Body &central, const sim::Body &test, const Palette &colours);
// Before (the trail's colour, dashed), delta_v (the kick arrow's, with a
// double head) from before's tip, after (the velocity's, plain) from the
// same tail as before. The pull is dashed, the velocity plain.
std::array<Arrow, 3> trianglearrows(const KickTriangle &t, const Palette &colours);

} // namespace app
