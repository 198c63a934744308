#include "app/controls/keyinput.h"

#include "app/scene/scene.h"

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

} // namespace

std::optional<sim::Vec3> kickdelta(const Kick &kick, const sim::Body &m3) {
    sim::Vec3 unit;
    if (!direction(kick.along == KickAlong::motion ? m3.vel : m3.pos, unit)) {
        return std::nullopt;
    }
    return (kick.sign * kick.size) * unit;
}

KeyResult keyInput(const KeyEvent &evt) {
    KeyResult r;
    if (evt.key == resetkey) {
        restart();
        r.reset = true;
    } else if (const Kick *k = findkick(evt.key)) {
        if (const std::optional<sim::Vec3> delta_v = kickdelta(*k, sim::m3)) {
            r.at = sim::m3.pos;
            r.before = sim::m3.vel;
            r.delta_v = *delta_v;
            sim::m3.vel += *delta_v;
            r.after = sim::m3.vel;
            // The arrow marks the change, `arrowscale` times as long.
            pointer.pos = sim::m3.pos;
            pointer.axis = *delta_v * k->arrowscale;
            // A change too small to move a velocity this large is no kick.
            if (!(r.after == r.before)) {
                r.kick = k;
            }
        }
    }
    return r;
}

} // namespace app
