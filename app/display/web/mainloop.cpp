// The browser's main loop. A page must not block, so the loop is turned
// inside out: at every animation frame, run each iteration whose pacing
// deadline has come (the deadlines are the desktop loop's), then draw once.
// Frames come 16 to 50 ms apart and every iteration they owe is made up;
// a gap of more than a quarter of a second (a hidden tab, a sleeping
// machine) is dropped instead of raced through. After each frame the page
// round the canvas follows it. A long moment, from the address or from a
// course page, is replayed over as many frames as it takes, with nothing
// else done (replay.h).
#include "app/display/mainloop.h"
#include "app/display/web/address.h"
#include "app/display/web/embed.h"
#include "app/display/web/pageaccess.h"
#include "app/display/web/pagetests.h"
#include "app/display/web/readersettings.h"
#include "app/display/web/replay.h"
#include "app/display/web/tellpage.h"
#include "app/display/window.h"

#include <emscripten.h>
#include <string>

namespace app::display {

namespace {

constexpr double dropgap = 0.25;

struct Loop {
    Display *display = nullptr;
    double (*rate)() = nullptr;
    void (*step)() = nullptr;
};
Loop loop;

// clang-format off
// The canvas fills the page, in device pixels (`ratio` of them to a CSS
// pixel) so lines and text are sharp on high-DPI screens. Telling GLFW
// through Browser.setCanvasSize keeps its window and framebuffer sizes,
// and the overlay's, in step.
EM_JS(void, fitcanvas, (double ratio), {
    var canvas = Module["canvas"];
    if (!canvas) return;
    var w = Math.max(1, Math.round(window.innerWidth * ratio));
    var h = Math.max(1, Math.round(window.innerHeight * ratio));
    if (canvas.width != w || canvas.height != h) Browser.setCanvasSize(w, h);
});
// clang-format on

void frame(void *arg) {
    const Loop &l = *static_cast<Loop *>(arg);
    l.display->runframe(l.rate, l.step);
}

} // namespace

void Display::runframe(double (*rate)(), void (*step)()) {
    if (replayingmoment()) {
        return;
    }
    static bool begun = false;
    if (!begun) { // the address's moment is replayed: the page takes part from now
        begun = true;
        startreadersettings();
        page::start();
        openembedding();
    }
    loop_.setstall(dropgap);
    followreadersettings();
    const double t = loop_.frame(rate, step);
    // The canvas follows the pixel ratio the frame was taken with.
    fitcanvas(frame_.pixelratio);
    static int theme = -1; // as the page shows it
    if (const int shown = static_cast<int>(frame_.theme); shown != theme) {
        theme = shown;
        tellpage("theme", frame_.theme == Theme::projector  ? "projector"
                          : frame_.theme == Theme::contrast ? "contrast"
                                                            : "dark");
    }
    // The page's own bar just above the legend, whose top (a fraction of
    // the page's height) moves with a longer language.
    static float barabove = -1.0F;
    if (legendtop() != barabove) {
        barabove = legendtop();
        tellpage("pagebar", std::to_string((1.0F - barabove) * 100.0F));
    }
    page::update(*this);
    tellhost();
    page::publishfortests(*this, now() - t);
}

void runloop(Display &display, double (*rate)(), void (*step)()) {
    loop = Loop{&display, rate, step};
    fitcanvas(pixelratio(nullptr));
    startfromaddress(); // its moment replayed by the first frames
    // Animation frames (fps 0), and main() ends here, leaving the loop to run.
    emscripten_set_main_loop_arg(frame, &loop, 0, 1);
}

} // namespace app::display
