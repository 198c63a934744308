#include "readout.h"

#include "keys.h"

#include <cmath>
#include <cstdio>
#include <numbers>

namespace app {

namespace {

std::string makelegend() {
    std::string out;
    for (std::size_t i = 0; i + 1 < kicks.size(); i += 2) {
        const Kick &a = kicks[i], &b = kicks[i + 1];
        out += std::string(a.keylabel) + "/" + b.keylabel + ": " + a.action + "/" + b.action +
               " kick   ";
    }
    out += std::string(resetlabel) + ": " + resetaction + "   ";
    return out + "Right drag: turn   Left+right drag or wheel: zoom\n"
                 "Panel at the right (Tab, Space): the same commands as buttons, pause, one step, "
                 "speeds, what each kick would do, the distance plot";
}

} // namespace

const std::string legend = makelegend();

std::string sig3(double v) {
    if (std::isnan(v)) {
        return "-";
    }
    if (std::isinf(v)) {
        return v > 0 ? "inf" : "-inf";
    }
    char buf[32];
    if (v == 0.0) {
        return "0.00";
    }
    const double magnitude = std::abs(v);
    if (magnitude < 1e-3 || magnitude >= 1e5) {
        std::snprintf(buf, sizeof buf, "%.2e", v);
        return buf;
    }
    // Round to three significant figures first: 9.996 becomes 10.0, not 10.00.
    int exponent = static_cast<int>(std::floor(std::log10(magnitude)));
    const double scale = std::pow(10.0, exponent - 2);
    const double rounded = std::round(v / scale) * scale;
    exponent = static_cast<int>(std::floor(std::log10(std::abs(rounded))));
    const int decimals = exponent >= 2 ? 0 : 2 - exponent;
    std::snprintf(buf, sizeof buf, "%.*f", decimals, rounded);
    return buf;
}

EnergyBars energybars(const sim::OrbitElements &el) {
    EnergyBars e;
    e.kinetic = 0.5 * el.speed * el.speed;
    e.potential = el.distance > 0.0 ? -el.mu / el.distance : el.energy;
    e.total = el.energy;
    return e;
}

std::optional<KeplerRatio> keplerratio(const sim::OrbitElements &el) {
    if (!el.bound || !(el.a > 0.0) || !std::isfinite(el.period) || !(el.mu > 0.0)) {
        return std::nullopt;
    }
    const double ratio = el.period * el.period / (el.a * el.a * el.a);
    return KeplerRatio{ratio, 4.0 * std::numbers::pi * std::numbers::pi / el.mu};
}

Readout makereadout(const sim::OrbitElements &el, const Lesson &lesson, double stepspersecond,
                    bool frozen) {
    Readout r;
    r.frozen = frozen;
    r.escaping = !frozen && sim::escaping(el);
    const bool closed = el.bound && !frozen;
    const std::string none = "-";
    r.lines = {
        {"distance", sig3(el.distance)},
        {"speed", sig3(el.speed)},
        {"energy", sig3(el.energy) + (frozen     ? ""
                                      : el.bound ? "  bound"
                                                 : "  escaping")},
        {"semi-major axis", el.bound ? sig3(el.a) : none},
        {"eccentricity", sig3(el.e)},
        {"periapsis", sig3(el.periapsis)},
        {"apoapsis", closed ? sig3(el.apoapsis) : none},
        {"period", closed ? sig3(el.period) : none},
        {"last kick",
         lesson.lastkick.empty() ? none : lesson.lastkick + " " + sig3(lesson.lastkickdv)},
        {"time", sig3(lesson.simtime)},
        {"steps/s", sig3(stepspersecond)},
    };
    return r;
}

} // namespace app
