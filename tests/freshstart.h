// The demo put back as it starts, without a window, whatever was done
// before: for each test (app_fixture.h) and each input of a fuzz target.
#pragma once

#include "app/controls/locks.h"
#include "app/controls/panelfocus.h"
#include "app/play/commands.h"
#include "app/play/momentplay.h"
#include "app/scene/helpshown.h"
#include "app/scene/scene.h"
#include "app/scene/sound.h"
#include "app/teaching/distanceplot.h"
#include "app/teaching/goalplay.h"
#include "app/teaching/lesson.h"
#include "app/texts/texts.h"
#include "app/time/timecontrol.h"

namespace apptest {

// Every piece of the program-wide state the tests touch, in an order in
// which nothing put back reads what is still to be: the commands an
// earlier test left queued are carried out first (they act on what is
// there), then the controls, the teaching tools, the window's scene and
// the views are set as at start, the start-up puts the bodies at their
// start, and last the moment's recorder counts its steps from the time
// controls' count, now 0.
inline void freshstart() {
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
    app::sethelpshown({});
    app::setlanguage(app::Language::en);
    app::startup();
    app::clearmoment();
}

} // namespace apptest
