#include "keyinput.h"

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

// Adds delta_v to m3's velocity and marks it with the arrow, whose axis is
// `arrowscale` times the change.
void kick(const sim::Vec3 &delta_v, double arrowscale) {
    sim::m3.vel += delta_v;
    pointer.pos = sim::m3.pos;
    pointer.axis = delta_v * arrowscale;
}

} // namespace

std::optional<sim::Vec3> kickdelta(const Kick &kick, const sim::Body &m3) {
    sim::Vec3 unit;
    if (!direction(kick.along == KickAlong::motion ? m3.vel : m3.pos, unit)) {
        return std::nullopt;
    }
    return (kick.sign * kick.size) * unit;
}

std::optional<sim::Vec3> kickdelta(const std::string &key, const sim::Body &m3) {
    if (const Kick *k = findkick(key)) {
        return kickdelta(*k, m3);
    }
    return std::nullopt;
}

void keyInput(const KeyEvent &evt) {
    if (evt.key == resetkey) {
        restart();
    } else if (const Kick *k = findkick(evt.key)) {
        if (const std::optional<sim::Vec3> delta_v = kickdelta(*k, sim::m3)) {
            kick(*delta_v, k->arrowscale);
        }
    }
}

} // namespace app
