// Newtonian point-mass gravity (G = 1) over the three bodies and the
// classical fourth-order Runge-Kutta step that advances m2 and m3.
#pragma once

#include "bodies.h"
#include "vec3.h"

#include <array>

namespace sim {

// The whole state: m1.pos, m1.vel, m2.pos, m2.vel, m3.pos, m3.vel.
struct SystemState {
    std::array<Vec3, 6> e{};

    constexpr Vec3 &operator[](std::size_t i) { return e[i]; }
    constexpr const Vec3 &operator[](std::size_t i) const { return e[i]; }
};

constexpr SystemState operator+(const SystemState &a, const SystemState &b) {
    SystemState r;
    for (std::size_t i = 0; i < r.e.size(); ++i) {
        r.e[i] = a.e[i] + b.e[i];
    }
    return r;
}
constexpr SystemState operator*(const SystemState &a, double s) {
    SystemState r;
    for (std::size_t i = 0; i < r.e.size(); ++i) {
        r.e[i] = a.e[i] * s;
    }
    return r;
}
constexpr SystemState operator*(double s, const SystemState &a) {
    return a * s;
}
constexpr SystemState operator/(const SystemState &a, double s) {
    SystemState r;
    for (std::size_t i = 0; i < r.e.size(); ++i) {
        r.e[i] = a.e[i] / s;
    }
    return r;
}

// Step length in time units; start-up sets it to 0.02.
inline double dt = 0.02;

// Centres of m2 and m3 this close or closer stop all motion.
inline constexpr double freezedistance = 1.0;

// Time derivative of y; reads the current masses of m1, m2, m3.
SystemState dydt(const SystemState &y);

// The three bodies' current positions and velocities as one state.
SystemState currentstate();

// True while m2 and m3 are within freezedistance: rkstep then moves nothing.
bool isfrozen();

// One Runge-Kutta step of length dt; writes pos and vel of m2 and m3 unless
// the pair is frozen. m1 is never moved.
void rkstep();

} // namespace sim
