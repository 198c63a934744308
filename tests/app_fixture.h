// Puts the demo back as it starts, without a window, before and after each
// test, whatever an earlier test left behind.
#pragma once

#include "app/controls/commands.h"
#include "app/controls/keypath.h"
#include "app/controls/locks.h"
#include "app/controls/panelfocus.h"
#include "app/moments/momentplay.h"
#include "app/scene/scene.h"
#include "app/scene/sound.h"
#include "app/teaching/distanceplot.h"
#include "app/teaching/goalplay.h"
#include "app/teaching/lesson.h"
#include "app/texts/texts.h"
#include "app/time/timecontrol.h"
#include "sim/bodies.h"
#include "sim/integrator.h"

#include <gtest/gtest.h>

namespace apptest {

class Started : public ::testing::Test {
  protected:
    void SetUp() override { restart(); }
    void TearDown() override { restart(); }
    // A key as the keyboard gives it: through the key path.
    static app::KeyResult press(const char *key) { return app::handlekey(key); }

  private:
    // Every piece of the program-wide state the tests touch, in an order
    // in which nothing put back reads what is still to be: the commands an
    // earlier test left queued are carried out first (they act on what is
    // there), then the controls, the teaching tools, the window's scene
    // and the views are set as at start, the start-up puts the bodies at
    // their start, and last the moment's recorder counts its steps from
    // the time controls' count, now 0.
    static void restart() {
        app::dispatchkeys({});
        app::setlocks({});
        app::panelfocus = -1;
        app::timecontrol = app::TimeControl{};
        app::goalplay = app::GoalPlay{};
        app::distanceplot.clear();
        app::lesson = app::Lesson{};               // start-up leaves it to the program's start
        app::soundsettings = app::SoundSettings{}; // and the sound's volume and requests
        app::scene = app::Scene{app::windowtitle, app::windowwidth, app::windowheight, {}, {}};
        app::setforcedcolours(false);
        app::setviews({});
        app::setlanguage(app::Language::en);
        app::startup();
        app::clearmoment();
    }
};

inline void expectvec(const sim::Vec3 &got, const sim::Vec3 &want, double tol = 1e-12) {
    EXPECT_NEAR(got.x, want.x, tol);
    EXPECT_NEAR(got.y, want.y, tol);
    EXPECT_NEAR(got.z, want.z, tol);
}

using sim::finite;

} // namespace apptest
