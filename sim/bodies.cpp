#include "bodies.h"

#include <cmath>
#include <initializer_list>

namespace sim {

Body m1;
Body m2;
Body m3;

namespace {

void setstart(Body &b, Vec3 pos, Vec3 vel, double mass) {
    b.pos = pos;
    b.vel = vel;
    b.mass = mass;
}

} // namespace

void applystart() {
    setstart(m1, {1000.0, 0.0, 0.0}, {0.0, 0.0, 0.0}, 0.0);
    setstart(m2, {0.0, 0.0, 0.0}, {0.0, 0.0, 0.0}, 1000.0);
    setstart(m3, {10.0, 0.0, 0.0}, {0.0, 10.0, 0.0}, 0.1);
}

void resetscene(Body &b1, Body &b2, Body &b3) {
    // The centre-of-mass velocity is taken once, before any body changes.
    Vec3 momentum = b1.vel * b1.mass;
    momentum += b2.vel * b2.mass;
    momentum += b3.vel * b3.mass;
    const Vec3 vcentre = momentum / (b1.mass + b2.mass + b3.mass);

    for (Body *b : {&b1, &b2, &b3}) {
        b->vel -= vcentre;
        b->radius = 0.5 + 0.05 * std::cbrt(b->mass);
    }
}

} // namespace sim
