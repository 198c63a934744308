// The numbers the teaching overlay shows, as text: the osculating orbit of
// the test body about the central body, the last kick and the clock.
#pragma once

#include "app/teaching/lesson.h"
#include "app/texts/texts.h"
#include "sim/orbit.h"

#include <optional>
#include <string>
#include <vector>

namespace app {

// Numbers from this size on are written with an exponent ("1.00e+06");
// every smaller one as a learner writes it, with no exponent.
inline constexpr double plainlimit = 1e6;

// Three significant figures from 0.0001 up to 100000 ("0.000123", "25.7",
// "1000"); whole units from 100000 up to `plainlimit` ("123456"); six
// decimals below 0.0001 ("0.000012", "0.000000"); an exponent from
// `plainlimit` on. "inf" for infinities and "-" for anything not a
// number. The decimal separator is the current language's (numbers.h).
std::string sig3(double v);

// Three decimals ("0.000", "1.250"), as the eccentricity is shown; as
// sig3 from `plainlimit` on and for what is not a finite number.
std::string decimals3(double v);

// The readout's groups, each drawn under a rule of its own: the orbit's
// figures, the last kick, the clock (the time and the pace).
enum class ReadoutGroup { orbit, kick, time };

struct ReadoutLine {
    Text key; // what the line shows
    std::string label;
    std::string value;
    ReadoutGroup group = ReadoutGroup::orbit;
};

struct Readout {
    std::vector<ReadoutLine> lines;
    bool frozen = false;
    bool escaping = false;
};

// Whether periapsis and apoapsis are worth marking: not on a nearly
// circular orbit, where they would sit at arbitrary points of the circle.
inline bool markapsides(const sim::OrbitElements &el) {
    return !el.degenerate && el.e >= 0.005;
}

// The test body's specific energies about the central body, as the
// readout's energy: kinetic v²/2, potential -mu/r, their sum the total.
struct EnergyBars {
    double kinetic = 0.0;
    double potential = 0.0;
    double total = 0.0;
};
EnergyBars energybars(const sim::OrbitElements &el);

// Kepler's third law on a bound orbit: T² / a³, and what it always equals,
// 4π² / mu. Nothing for an open orbit.
struct KeplerRatio {
    double ratio = 0.0;
    double constant = 0.0;
};
std::optional<KeplerRatio> keplerratio(const sim::OrbitElements &el);

Readout makereadout(const sim::OrbitElements &el, const Lesson &lesson, double stepspersecond,
                    bool frozen);

// The value of the line `key` of `r`, or "-".
std::string readoutvalue(const Readout &r, Text key);

// The controls along the bottom edge, in the current language: the kicks
// in pairs as on the buttons ("Up/Down: prograde/retrograde kick"), reset,
// the mouse and the panel; on a touch screen, what a finger does instead
// (a tap on a button, a drag to turn, a pinch to zoom).
std::string legend(bool touch = false);

} // namespace app
