#include "keyinput.h"

#include "distanceplot.h"
#include "sim/bodies.h"

#include <cmath>

namespace app {

namespace {

// Unit vector along v, or nothing when v has no direction.
bool direction(const sim::Vec3 &v, sim::Vec3 &unit) {
    const double len = sim::mag(v);
    if (!(len > 0.0) || !std::isfinite(len)) {
        return false;
    }
    unit = v / len;
    return true;
}

void reset() {
    sim::applystart();
    scene.setrange(startrange);
    sim::resetscene(sim::m1, sim::m2, sim::m3);
    pointer.pos = pointerpark;
    trail3.clear();
    distanceplot.clear();
}

// Adds delta_v to m3's velocity and marks it with the arrow, whose axis is
// `arrowscale` times the change.
void kick(const sim::Vec3 &delta_v, double arrowscale) {
    sim::m3.vel += delta_v;
    pointer.pos = sim::m3.pos;
    pointer.axis = delta_v * arrowscale;
}

} // namespace

std::optional<sim::Vec3> kickdelta(const std::string &key, const sim::Body &m3) {
    sim::Vec3 unit;
    if (key == "up" || key == "down") {
        if (direction(m3.vel, unit)) {
            return (key == "up" ? 2.0 : -2.0) * unit;
        }
    } else if (key == "left" || key == "right") {
        if (direction(m3.pos, unit)) {
            return (key == "right" ? 6.0 : -6.0) * unit;
        }
    }
    return std::nullopt;
}

void keyInput(const KeyEvent &evt) {
    const std::string &k = evt.key;
    if (k == "1") {
        reset();
    } else if (const std::optional<sim::Vec3> delta_v = kickdelta(k, sim::m3)) {
        // The arrow is 6 long for every kick.
        kick(*delta_v, k == "up" || k == "down" ? 3.0 : 1.0);
    }
}

} // namespace app
