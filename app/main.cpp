// orbital-kick: what a velocity kick does to an orbit.
//
// 1. Choose the language (texts.h), open the window.
// 2. Start-up: display objects, start state, view range, dt.
// 3. The main loop, for ever: the pacing call (which takes the frame's view
//    and draws it when one is due, and hands keys and on-screen commands to
//    the key path), at the pace the time controls set, then one integration
//    step unless they have stopped time. Closing the window ends the
//    program; in the browser the loop runs in the page's animation frames.
#include "app/display/display.h"
#include "app/display/mainloop.h"
#include "app/display/preferredlanguages.h"
#include "app/display/startfailure.h"
#include "app/scene/scene.h"
#include "app/texts/language.h"
#include "app/time/loop.h"
#include "app/time/timecontrol.h"

#include <string>

int main() {
    app::setlanguage(app::chooselanguage(app::display::preferredlanguages()));
    app::display::Display display;
    std::string error;
    if (!display.open(app::scene.title, app::scene.width, app::scene.height, error)) {
        app::display::reportstartfailure("orbital-kick: " + error);
        return 1;
    }
    app::startup();
    app::display::runloop(
        display, [] { return app::timecontrol.rate(); }, [] { app::afterpacing(); });
    return 0;
}
