// The started scene, as the program starts, and the frame it shows.
#pragma once

#include "app/frame/frameview.h"
#include "app/play/commands.h"
#include "app/scene/views.h"
#include "app/teaching/distanceplot.h"
#include "app/teaching/goalplay.h"
#include "app/teaching/kickpreview.h"
#include "app/time/timecontrol.h"
#include "app_fixture.h"

namespace apptest {

class Teaching : public Started {
  protected:
    // The frame's view as a frame drawn now would take it, from this
    // test's own store.
    app::FrameView frame(bool overlay = true, double now = 0.0) {
        return app::takeframe({640, 480, overlay, now, 0.0, 1.0F}, store_);
    }
    static void setview(app::View v, bool on) {
        app::Views views = app::views;
        views.set(v, on);
        app::setviews(views);
    }

  private:
    app::FrameStore store_;
};

} // namespace apptest
