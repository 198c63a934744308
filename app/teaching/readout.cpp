#include "app/teaching/readout.h"

#include "app/controls/keys.h"
#include "app/texts/numbers.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <tuple>

namespace app {

std::string legend(bool touch) {
    if (touch) {
        return fill(Text::legendtouch, {text(Text::toolstitle)});
    }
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
    if (magnitude >= plainlimit) {
        return localnumber("%.2e", v);
    }
    if (magnitude >= 1e5) {
        return localnumber("%.0f", v); // whole units: 123456
    }
    if (magnitude < 1e-4) {
        // Six decimals at most; what rounds to nothing shows as nothing,
        // without a minus sign.
        return localnumber("%.6f", magnitude < 5e-7 ? 0.0 : v);
    }
    // Round to three significant figures first: 9.996 becomes 10.0, not 10.00.
    int exponent = static_cast<int>(std::floor(std::log10(magnitude)));
    const double scale = std::pow(10.0, exponent - 2);
    const double rounded = std::round(v / scale) * scale;
    exponent = static_cast<int>(std::floor(std::log10(std::abs(rounded))));
    constexpr std::array<const char *, 7> formats{"%.0f", "%.1f", "%.2f", "%.3f",
                                                  "%.4f", "%.5f", "%.6f"};
    const int decimals = std::clamp(exponent >= 2 ? 0 : 2 - exponent, 0, 6);
    return localnumber(formats[static_cast<std::size_t>(decimals)], rounded);
}

std::string decimals3(double v) {
    if (!std::isfinite(v) || std::abs(v) >= plainlimit) {
        return sig3(v);
    }
    return localnumber("%.3f", std::abs(v) < 5e-4 ? 0.0 : v);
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
    const Kick *last = lesson.lastkick;
    using enum ReadoutGroup;
    const std::tuple<Text, std::string, ReadoutGroup> lines[] = {
        {Text::distance, sig3(el.distance), orbit},
        {Text::speed, sig3(el.speed), orbit},
        {Text::energy,
         sig3(el.energy) + (frozen     ? ""
                            : el.bound ? std::string("  ") + text(Text::bound)
                                       : std::string("  ") + text(Text::escaping)),
         orbit},
        {Text::semimajoraxis, el.bound ? sig3(el.a) : none, orbit},
        {Text::eccentricity, decimals3(el.e), orbit},
        {Text::periapsis, sig3(el.periapsis), orbit},
        {Text::apoapsis, closed ? sig3(el.apoapsis) : none, orbit},
        {Text::period, closed ? sig3(el.period) : none, orbit},
        {Text::lastkick,
         last == nullptr ? none : std::string(text(last->name)) + " " + sig3(lesson.lastkickdv),
         kick},
        {Text::time, sig3(lesson.simtime), time},
        {Text::stepspersecond, sig3(stepspersecond), time},
    };
    for (const auto &[key, value, group] : lines) {
        r.lines.push_back({key, text(key), value, group});
    }
    return r;
}

} // namespace app
