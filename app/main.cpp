// orbital-kick: what a velocity kick does to an orbit.
//
// 1. Choose the language (texts.h), open the window.
// 2. Start-up: display objects, key handler, start state, view range, dt;
//    then the teaching overlay starts following the key commands.
// 3. The main loop, for ever: the pacing call (which also draws and handles
//    keys and on-screen commands), at the pace the time controls set, then
//    one integration step unless they have stopped time. Closing the window
//    ends the program; in the browser the loop runs in the page's animation
//    frames.
#include "app/display/display.h"
#include "app/display/mainloop.h"
#include "app/display/preferredlanguages.h"
#include "app/display/startfailure.h"
#include "app/language.h"
#include "app/lesson.h"
#include "app/loop.h"
#include "app/scene.h"
#include "app/timecontrol.h"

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
    app::observekeys();
    app::display::runloop(
        display, [] { return app::timecontrol.rate(); }, [] { app::afterpacing(); });
    return 0;
}
