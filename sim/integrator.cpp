#include "integrator.h"

namespace sim {

namespace {

// Separation divided by the cube of its length. Coincident centres have no
// defined direction; they give no pull rather than NaN.
Vec3 scaled(const Vec3 &r) {
    const double len = mag(r);
    if (len == 0.0) {
        return {};
    }
    return r / (len * len * len);
}

} // namespace

SystemState dydt(const SystemState &y) {
    const Vec3 r12c = scaled(y[0] - y[2]);
    const Vec3 r23c = scaled(y[2] - y[4]);
    const Vec3 r31c = scaled(y[4] - y[0]);

    SystemState deriv;
    deriv[0] = y[1];
    deriv[2] = y[3];
    deriv[4] = y[5];
    deriv[1] = -m2.mass * r12c + m3.mass * r31c;
    deriv[3] = -m3.mass * r23c + m1.mass * r12c;
    deriv[5] = -m1.mass * r31c + m2.mass * r23c;
    return deriv;
}

SystemState currentstate() {
    SystemState y;
    y[0] = m1.pos;
    y[1] = m1.vel;
    y[2] = m2.pos;
    y[3] = m2.vel;
    y[4] = m3.pos;
    y[5] = m3.vel;
    return y;
}

bool isfrozen() {
    return !(mag(m2.pos - m3.pos) > freezedistance);
}

void rkstep() {
    const SystemState y = currentstate();
    const SystemState k1 = dt * dydt(y);
    const SystemState k2 = dt * dydt(y + k1 / 2.0);
    const SystemState k3 = dt * dydt(y + k2 / 2.0);
    const SystemState k4 = dt * dydt(y + k3);
    const SystemState dy = k1 / 6.0 + k2 / 3.0 + k3 / 3.0 + k4 / 6.0;

    // dy[0] and dy[1] belong to m1, which never moves.
    if (isfrozen()) {
        return;
    }
    m2.pos += dy[2];
    m2.vel += dy[3];
    m3.pos += dy[4];
    m3.vel += dy[5];
}

} // namespace sim
