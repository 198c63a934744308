// The browser's main loop. A page must not block: each animation frame is
// one turn of the loop (Loop::turn, the desktop's own, which there sleeps
// between turns), running each pass whose deadline has come, then drawing.
// Frames come 16 to 50 ms apart and every iteration they owe is made up;
// a gap of more than a quarter of a second (a hidden tab, a sleeping
// machine) is dropped instead of raced through. After each frame the page
// round the canvas follows it. A long moment, from the address or from a
// course page, is replayed over as many frames as it takes, with nothing
// else done (replay.h). The loop stops while the browser has taken the
// drawing context back, and goes on from there once it is back, its drawing
// made again.
#include "app/display/mainloop.h"
#include "app/display/probe.h"
#include "app/display/web/address.h"
#include "app/display/web/embed.h"
#include "app/display/web/pageaccess.h"
#include "app/display/web/pagetests.h"
#include "app/display/web/readersettings.h"
#include "app/display/web/replay.h"
#include "app/display/web/tellpage.h"
#include "app/display/window.h"

#include <cstdio>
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
// The objects of a lost context are of no use in the one that came back,
// and the browser warns of each one deleted there: Emscripten's tables of
// them are emptied, so the program's letting go of them asks nothing of
// the browser.
EM_JS(void, forgetlostobjects, (), {
    ["buffers", "programs", "framebuffers", "renderbuffers", "textures", "shaders", "vaos",
     "queries", "samplers", "transformFeedbacks", "syncs"].forEach(function (name) {
        var table = GL[name];
        if (table) for (var i = 0; i < table.length; i++) table[i] = null;
    });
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
        page::start();
        openembedding();
        tellpage("ready");
    }
    loop_.setstall(dropgap);
    followreadersettings();
    const double t = now();
    loop_.turn(rate, [step] {
        step();
        return true;
    });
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
    // The tests' record, only where the address asks for it (probe.h): the
    // page keeps the record of its start from now on.
    if (pageaddress().probe) {
        setprobing(true);
        tellpage("probe");
    }
    startfromaddress(); // its moment replayed by the first frames
    // Animation frames (fps 0), and main() ends here, leaving the loop to run.
    emscripten_set_main_loop_arg(frame, &loop, 0, 1);
}

} // namespace app::display

// What the page calls when the browser takes the drawing context back: the
// loop stops where it is, neither stepping nor drawing.
extern "C" EMSCRIPTEN_KEEPALIVE void orbitalkick_contextlost() {
    emscripten_pause_main_loop();
}

// And when a context comes back: the drawing is made again from the live
// state and the loop goes on from where it stopped. 0 if the drawing
// cannot be made again: the page then opens the moment the loop stopped at
// (orbitalkick_reloadmoment).
extern "C" EMSCRIPTEN_KEEPALIVE int orbitalkick_contextrestored() {
    std::string error;
    app::display::forgetlostobjects();
    if (app::display::loop.display == nullptr ||
        !app::display::loop.display->restoredrawing(error)) {
        std::fprintf(stderr, "context not restored: %s\n", error.c_str());
        return 0;
    }
    emscripten_resume_main_loop();
    return 1;
}
