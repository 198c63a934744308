// The started scene with the teaching tools at rest, as the program starts.
#pragma once

#include "app/commands.h"
#include "app/distanceplot.h"
#include "app/kickpreview.h"
#include "app/timecontrol.h"
#include "app/views.h"
#include "app_fixture.h"

namespace apptest {

class Teaching : public Started {
  protected:
    void SetUp() override {
        Started::SetUp();
        restoretools();
    }
    void TearDown() override { restoretools(); }
    static void restoretools() {
        app::timecontrol = app::TimeControl{};
        app::distanceplot.clear();
        app::clearcommands();
        app::previewkicks = false;
        app::showvectors = false;
        app::showenergy = false;
        app::settheme(app::Theme::dark);
    }
};

} // namespace apptest
