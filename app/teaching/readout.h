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

// Three significant figures; scientific notation outside [0.001, 100000);
// "inf" for infinities and "-" for anything not a number. The decimal
// separator is the current language's (numbers.h).
std::string sig3(double v);

struct ReadoutLine {
    Text key; // what the line shows
    std::string label;
    std::string value;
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
// the mouse and the panel.
std::string legend();

} // namespace app
