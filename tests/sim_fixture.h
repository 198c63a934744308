// Puts the three bodies into the start state before each test and gives the
// small helpers the simulation tests share.
#pragma once

#include "app/controls/keyinput.h"
#include "keykick.h"
#include "sim/bodies.h"
#include "sim/integrator.h"

#include <gtest/gtest.h>
#include <optional>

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

// The kicks of the arrow keys, by the demo's own rule, applied to m3's
// velocity alone (no arrow). The key must kick.
inline void kickm3(const char *key) {
    const std::optional<sim::Vec3> delta_v = app::kickdelta(key, sim::m3);
    ASSERT_TRUE(delta_v.has_value()) << key;
    sim::m3.vel += *delta_v;
}

// A kick along (sign +1) or against (-1) m3's direction of motion.
inline void tangentialkick(double sign) {
    kickm3(sign > 0 ? "up" : "down");
}

// A kick away from (+1) or towards (-1) the scene origin.
inline void radialkick(double sign) {
    kickm3(sign > 0 ? "right" : "left");
}

} // namespace simtest
