// The started scene with the teaching tools at rest, as the program starts.
#pragma once

#include "app/controls/commands.h"
#include "app/frame/frameview.h"
#include "app/scene/views.h"
#include "app/teaching/distanceplot.h"
#include "app/teaching/goalplay.h"
#include "app/teaching/kickpreview.h"
#include "app/time/timecontrol.h"
#include "app_fixture.h"

namespace apptest {

class Teaching : public Started {
  protected:
    void SetUp() override {
        app::dispatchkeys({}); // what an earlier test left queued, done before the start
        Started::SetUp();
        restoretools();
        app::clearmoment(); // the steps counted from the time controls' fresh start
    }
    void TearDown() override {
        app::dispatchkeys({});
        restoretools();
    }
    // The frame's view as a frame drawn now would take it.
    static app::FrameView frame(bool overlay = true, double now = 0.0) {
        static app::FrameStore store;
        return app::takeframe({640, 480, overlay, now, 0.0, 1.0F}, store);
    }
    static void setview(app::View v, bool on) {
        app::Views views = app::views;
        views.set(v, on);
        app::setviews(views);
    }
    static void restoretools() {
        app::timecontrol = app::TimeControl{};
        app::distanceplot.clear();
        app::setviews({});
        app::setlanguage(app::Language::en);
        app::goalplay = app::GoalPlay{};
    }
};

} // namespace apptest
