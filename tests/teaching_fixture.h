// The started scene with the teaching tools at rest, as the program starts.
#pragma once

#include "app/controls/commands.h"
#include "app/controls/views.h"
#include "app/frame/frameview.h"
#include "app/teaching/distanceplot.h"
#include "app/teaching/kickpreview.h"
#include "app/time/timecontrol.h"
#include "app_fixture.h"

namespace apptest {

class Teaching : public Started {
  protected:
    void SetUp() override {
        Started::SetUp();
        restoretools();
    }
    void TearDown() override { restoretools(); }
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
        app::clearcommands();
        app::setviews({});
    }
};

} // namespace apptest
