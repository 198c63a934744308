// The browser's main loop. A page must not block, so the loop is turned
// inside out: at every animation frame, run each iteration whose pacing
// deadline has come (the deadlines are the desktop loop's), then draw once.
// Frames come 16 to 50 ms apart and every iteration they owe is made up;
// a gap of more than a quarter of a second (a hidden tab, a sleeping
// machine) is dropped instead of raced through.
#include "app/display/mainloop.h"
#include "app/display/web/pageaccess.h"
#include "app/panelfocus.h"
#include "app/timecontrol.h"

#include <emscripten.h>

namespace app::display {

namespace {

constexpr double dropgap = 0.25;

struct Loop {
    Display *display = nullptr;
    double (*rate)() = nullptr;
    void (*step)() = nullptr;
};
Loop loop;

// The canvas fills the page, in device pixels so lines and text are sharp
// on high-DPI screens. Telling GLFW through Browser.setCanvasSize keeps its
// window and framebuffer sizes, and the overlay's, in step.
// clang-format off
EM_JS(void, fitcanvas, (), {
    var canvas = Module["canvas"];
    if (!canvas) return;
    var dpr = window.devicePixelRatio || 1;
    var w = Math.max(1, Math.round(window.innerWidth * dpr));
    var h = Math.max(1, Math.round(window.innerHeight * dpr));
    if (canvas.width != w || canvas.height != h) Browser.setCanvasSize(w, h);
});

// What the page's tests read: iterations, integration steps and frames so
// far, the page's clock (seconds) at which they were counted (the start of
// this animation frame: `lag` seconds ago, before the drawing), and when
// the first frame was drawn (milliseconds since navigation); and the
// teaching tools' control that has the page's focus (panelfocus.h).
EM_JS(void, publish, (double iterations, double steps, double frames, double lag, int focus), {
    var s = window.orbitalkick || (window.orbitalkick = {});
    s.iterations = iterations;
    s.steps = steps;
    s.frames = frames;
    s.time = performance.now() / 1000 - lag;
    s.panelfocus = focus;
    if (s.firstframe === undefined) s.firstframe = performance.now();
});
// clang-format on

void frame(void *arg) {
    const Loop &l = *static_cast<Loop *>(arg);
    l.display->runframe(l.rate, l.step);
}

} // namespace

void Display::runframe(double (*rate)(), void (*step)()) {
    fitcanvas();
    loop_.setstall(dropgap);
    const double t = loop_.frame(rate, step);
    publish(static_cast<double>(loop_.stats().iterations), static_cast<double>(timecontrol.steps()),
            static_cast<double>(loop_.stats().frames), now() - t, app::panelfocus);
    page::update(*this);
}

void runloop(Display &display, double (*rate)(), void (*step)()) {
    loop = Loop{&display, rate, step};
    page::start();
    // Animation frames (fps 0), and main() ends here, leaving the loop to run.
    emscripten_set_main_loop_arg(frame, &loop, 0, 1);
}

} // namespace app::display
