// orbital-kick: what a velocity kick does to an orbit.
//
// 1. Read the command line (commandline.h): a moment to start at, a
//    language, or the help; a line that cannot be read is said in one line
//    and ends the program with status 2.
// 2. Choose the language (texts.h), open the window.
// 3. Start-up: display objects, start state, view range, dt; then the
//    moment asked for, replayed.
// 4. The main loop, for ever: the pacing call (which takes the frame's view
//    and draws it when one is due, and hands keys and on-screen commands to
//    the key path), at the pace the time controls set, then one integration
//    step unless they have stopped time. Closing the window ends the
//    program; in the browser the loop runs in the page's animation frames.
#include "app/display/arguments.h"
#include "app/display/display.h"
#include "app/display/mainloop.h"
#include "app/display/preferredlanguages.h"
#include "app/display/startfailure.h"
#include "app/play/momentplay.h"
#include "app/play/step.h"
#include "app/scene/scene.h"
#include "app/texts/language.h"
#include "app/time/timecontrol.h"

#include <cstdio>
#include <string>

int main(int argc, char **argv) {
    const app::CommandLine line = app::display::arguments(argc, argv);
    if (!line.error.empty()) {
        app::display::reportstartfailure("orbital-kick: " + line.error);
        return app::badcommandline;
    }
    if (line.help) {
        std::fputs(app::commandlinehelp, stdout);
        return 0;
    }
    app::setlanguage(line.language ? *line.language
                                   : app::chooselanguage(app::display::preferredlanguages()));
    app::display::Display display;
    std::string error;
    if (!display.open(app::scene.title, app::scene.width, app::scene.height, error)) {
        app::display::reportstartfailure("orbital-kick: " + error);
        return 1;
    }
    app::startup();
    if (line.moment) {
        app::replaymoment(*line.moment);
    }
    app::display::runloop(
        display, [] { return app::timecontrol.rate(); }, [] { app::afterpacing(); });
    return 0;
}
