#include "app/teaching/vectors.h"

#include <cmath>

namespace app {

sim::Vec3 pull(const sim::Body &central, const sim::Body &test) {
    const sim::Vec3 towards = central.pos - test.pos;
    const double r = sim::mag(towards);
    if (!(r > 0.0) || !std::isfinite(r)) {
        return {};
    }
    return (central.mass / (r * r * r)) * towards;
}

Arrow velocityarrow(const sim::Body &test, const Palette &colours) {
    return {test.pos, velocityscale * test.vel, vectorshaft, colours.velocity};
}

Arrow pullarrow(const sim::Body &central, const sim::Body &test, const Palette &colours) {
    sim::Vec3 axis = pullscale * pull(central, test);
    const double len = sim::mag(axis);
    if (len > pullcap) {
        axis = (pullcap / len) * axis;
    }
    return {test.pos, axis, vectorshaft, colours.pull, ArrowStyle::dashed};
}

std::array<Arrow, 3> trianglearrows(const KickTriangle &t, const Palette &colours) {
    const sim::Vec3 before = velocityscale * t.before;
    return {{
        {t.at, before, vectorshaft, colours.trail, ArrowStyle::dashed},
        {t.at + before, velocityscale * t.delta_v, vectorshaft, colours.arrow,
         ArrowStyle::doublehead},
        {t.at, velocityscale * t.after, vectorshaft, colours.velocity},
    }};
}

} // namespace app
