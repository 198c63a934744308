// Puts the demo back as it starts, without a window, before and after each
// test, whatever an earlier test left behind.
#pragma once

#include "app/play/keypath.h"
#include "freshstart.h"
#include "sim/bodies.h"
#include "sim/integrator.h"

#include <gtest/gtest.h>

namespace apptest {

class Started : public ::testing::Test {
  protected:
    void SetUp() override { freshstart(); }
    void TearDown() override { freshstart(); }
    // A key as the keyboard gives it: through the key path.
    static app::KeyResult press(const char *key) { return app::handlekey(key); }
};

inline void expectvec(const sim::Vec3 &got, const sim::Vec3 &want, double tol = 1e-12) {
    EXPECT_NEAR(got.x, want.x, tol);
    EXPECT_NEAR(got.y, want.y, tol);
    EXPECT_NEAR(got.z, want.z, tol);
}

using sim::finite;

} // namespace apptest
