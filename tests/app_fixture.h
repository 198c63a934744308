// Runs the demo's start-up without a window before each test.
#pragma once

#include "app/controls/keypath.h"
#include "app/moments/momentplay.h"
#include "app/scene/scene.h"
#include "app/scene/sound.h"
#include "app/teaching/lesson.h"
#include "sim/bodies.h"
#include "sim/integrator.h"

#include <gtest/gtest.h>

namespace apptest {

class Started : public ::testing::Test {
  protected:
    void SetUp() override {
        app::scene.camera = app::Camera{};
        app::lesson = app::Lesson{}; // start-up leaves it to the program's start
        app::soundsettings = app::SoundSettings{}; // and the sound's volume and requests
        app::startup();
        app::clearmoment();
    }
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
