#include "app/teaching/readout.h"

#include "app/controls/keys.h"
#include "app/texts/numbers.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace app {

std::string legend() {
    std::string out;
    for (std::size_t i = 0; i + 1 < kicks.size(); i += 2) {
        const Kick &a = kicks[i], &b = kicks[i + 1];
        out += fill(Text::legendpair, {a.keylabel, b.keylabel, text(a.name), text(b.name)}) + "   ";
    }
    out += fill(Text::legendreset, {resetlabel, text(resetname)}) + "   ";
    return out + text(Text::legendmouse) + "\n" + text(Text::legendpanel);
}

std::string readoutvalue(const Readout &r, Text key) {
    for (const ReadoutLine &l : r.lines) {
        if (l.key == key) {
            return l.value;
        }
    }
    return "-";
}

std::string sig3(double v) {
    if (std::isnan(v)) {
        return "-";
    }
    if (std::isinf(v)) {
        return v > 0 ? "inf" : "-inf";
    }
    if (v == 0.0) {
        return localnumber("%.2f", 0.0);
    }
    const double magnitude = std::abs(v);
    if (magnitude < 1e-3 || magnitude >= 1e5) {
        return localnumber("%.2e", v);
    }
    // Round to three significant figures first: 9.996 becomes 10.0, not 10.00.
    int exponent = static_cast<int>(std::floor(std::log10(magnitude)));
    const double scale = std::pow(10.0, exponent - 2);
    const double rounded = std::round(v / scale) * scale;
    exponent = static_cast<int>(std::floor(std::log10(std::abs(rounded))));
    constexpr std::array<const char *, 6> formats{"%.0f", "%.1f", "%.2f", "%.3f", "%.4f", "%.5f"};
    const int decimals = std::clamp(exponent >= 2 ? 0 : 2 - exponent, 0, 5);
    return localnumber(formats[static_cast<std::size_t>(decimals)], rounded);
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
    const Kick *kick = lesson.lastkick;
    const std::pair<Text, std::string> lines[] = {
        {Text::distance, sig3(el.distance)},
        {Text::speed, sig3(el.speed)},
        {Text::energy, sig3(el.energy) + (frozen     ? ""
                                          : el.bound ? std::string("  ") + text(Text::bound)
                                                     : std::string("  ") + text(Text::escaping))},
        {Text::semimajoraxis, el.bound ? sig3(el.a) : none},
        {Text::eccentricity, sig3(el.e)},
        {Text::periapsis, sig3(el.periapsis)},
        {Text::apoapsis, closed ? sig3(el.apoapsis) : none},
        {Text::period, closed ? sig3(el.period) : none},
        {Text::lastkick,
         kick == nullptr ? none : std::string(text(kick->name)) + " " + sig3(lesson.lastkickdv)},
        {Text::time, sig3(lesson.simtime)},
        {Text::stepspersecond, sig3(stepspersecond)},
    };
    for (const auto &[key, value] : lines) {
        r.lines.push_back({key, text(key), value});
    }
    return r;
}

} // namespace app
