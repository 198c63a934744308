// The three bodies of the demonstration, the start scenario that puts them
// into the start orbit, and the centre-of-mass correction.
#pragma once

#include "vec3.h"

namespace sim {

// Display colour as plain RGB in [0, 1]; the simulation never draws.
struct Colour {
    float r = 1.0F;
    float g = 1.0F;
    float b = 1.0F;

    bool operator==(const Colour &) const = default;
};

struct Body {
    Vec3 pos;
    Vec3 vel;
    double mass = 0.0;
    double radius = 0.0;
    Colour colour; // set by the demo
};

// m1: massless third body parked far out; m2: central body; m3: test body.
extern Body m1;
extern Body m2;
extern Body m3;

// Writes the start table into pos, vel and mass of m1, m2, m3 (in that
// order). Leaves radius and colour alone.
void applystart();

// Removes the centre-of-mass velocity from all three bodies and sizes each
// body's radius from its mass.
void resetscene(Body &b1, Body &b2, Body &b3);

} // namespace sim
