// Puts the three bodies into the start state before each test and gives the
// small helpers the simulation tests share.
#pragma once

#include "sim/bodies.h"
#include "sim/integrator.h"

#include <gtest/gtest.h>

namespace simtest {

class StartState : public ::testing::Test {
  protected:
    void SetUp() override {
        sim::dt = 0.02;
        sim::applystart();
        sim::resetscene(sim::m1, sim::m2, sim::m3);
    }
    void TearDown() override { sim::dt = 0.02; }
};

inline double separation() {
    return sim::mag(sim::m3.pos - sim::m2.pos);
}

// A kick along (sign +1) or against (-1) m3's direction of motion.
inline void tangentialkick(double sign) {
    sim::m3.vel += sign * 2.0 * sim::m3.vel / sim::mag(sim::m3.vel);
}

// A kick away from (+1) or towards (-1) the scene origin.
inline void radialkick(double sign) {
    sim::m3.vel += sign * 6.0 * sim::m3.pos / sim::mag(sim::m3.pos);
}

} // namespace simtest
