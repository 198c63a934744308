#include "keyinput.h"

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
}

// Adds delta_v to m3's velocity and marks it with the arrow, whose axis is
// `arrowscale` times the change.
void kick(const sim::Vec3 &delta_v, double arrowscale) {
    sim::m3.vel += delta_v;
    pointer.pos = sim::m3.pos;
    pointer.axis = delta_v * arrowscale;
}

} // namespace

void keyInput(const KeyEvent &evt) {
    const std::string &k = evt.key;
    sim::Vec3 unit;
    if (k == "1") {
        reset();
    } else if (k == "up") {
        if (direction(sim::m3.vel, unit)) {
            kick(2.0 * unit, 3.0);
        }
    } else if (k == "down") {
        if (direction(sim::m3.vel, unit)) {
            kick(-2.0 * unit, 3.0);
        }
    } else if (k == "left") {
        if (direction(sim::m3.pos, unit)) {
            kick(-6.0 * unit, 1.0);
        }
    } else if (k == "right") {
        if (direction(sim::m3.pos, unit)) {
            kick(6.0 * unit, 1.0);
        }
    }
}

} // namespace app
