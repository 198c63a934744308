#include "display.h"

#include "app/palette.h"
#include "app/scene.h"
#include "sim/integrator.h"
#include "sim/orbit.h"

#include "gl.h"
#include <cmath>
#include <thread>

#ifdef _WIN32
#include <windows.h>
// windows.h first: timeapi.h needs its types.
#include <timeapi.h>
#endif

namespace app::display {

namespace {

constexpr double frameinterval = 1.0 / 60.0;
// Sleeping is coarse; the last stretch before a deadline is spun out.
#ifdef _WIN32
constexpr double spinmargin = 0.0025;
#else
constexpr double spinmargin = 0.0015;
#endif
constexpr double radiansperpixel = 0.006;
constexpr double zoomperpixel = 0.005;
constexpr double zoomperclick = 0.9;

} // namespace

Display::Display() : start_(std::chrono::steady_clock::now()) {}

Display::~Display() {
#ifdef _WIN32
    if (finetimer_) {
        timeEndPeriod(1);
    }
#endif
}

double Display::now() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

bool Display::open(const std::string &title, int width, int height, std::string &error) {
    start_ = std::chrono::steady_clock::now();
#ifdef _WIN32
    // The default timer wakes sleepers only every 15.6 ms: far too coarse
    // for 150 iterations a second.
    finetimer_ = timeBeginPeriod(1) == TIMERR_NOERROR;
#endif
    if (!window_.open(title, width, height, error)) {
        return false;
    }
    if (!renderer_.init(error)) {
        error = "cannot prepare drawing: " + error;
        return false;
    }
    if (!overlay_.init(window_.handle())) {
        error = "cannot prepare the overlay";
        return false;
    }
    return true;
}

void Display::drawframe() {
    int w = 0, h = 0;
    window_.framebuffersize(w, h);
    if (w <= 0 || h <= 0) {
        return; // minimised
    }
    if (clearonly_) {
        glViewport(0, 0, w, h);
        glClearColor(palette::background.r, palette::background.g, palette::background.b, 1.0F);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else {
        // The predicted orbit, worked out once for the scene and the overlay.
        const bool frozen = sim::isfrozen();
        const sim::OrbitElements el = sim::orbitelements(sim::m2, sim::m3);
        renderer_.draw(w, h, overlayshown_ && !frozen ? &el : nullptr);
        if (overlayshown_) {
            overlay_.draw(renderer_.viewproj(), el, frozen, now(), stepspersecond_);
        }
    }
    window_.swap();
    ++stats_.frames;
    if (stats_.firstframe < 0.0) {
        stats_.firstframe = now();
    }
}

void Display::waituntil(double deadline) const {
    const double sleep = sleepfor(now(), deadline, spinmargin);
    if (sleep > 0.0) {
        std::this_thread::sleep_for(std::chrono::duration<double>(sleep));
    }
    while (now() < deadline) {
        std::this_thread::yield();
    }
}

void Display::applyinput() {
    InputRecord in = window_.take();
    if (overlayshown_ && overlay_.wantsmouse()) {
        in.rotatex = in.rotatey = in.zoomdrag = in.scroll = 0.0; // meant for the panel
    }
    Camera &cam = scene.camera;
    if (in.rotatex != 0.0 || in.rotatey != 0.0) {
        cam.rotate(in.rotatex * radiansperpixel, in.rotatey * radiansperpixel);
    }
    if (in.zoomdrag != 0.0) {
        cam.zoom(std::exp(in.zoomdrag * zoomperpixel));
    }
    if (in.scroll != 0.0) {
        cam.zoom(std::pow(zoomperclick, in.scroll));
    }
    for (const std::string &key : in.keys) {
        if (scene.keyhandler) {
            scene.keyhandler(KeyEvent{key});
        }
    }
}

bool Display::rate(double rate) {
    const double t = now();
    const double deadline = pacer_.nextdeadline(t, rate);
    if (t >= nextframe_) {
        drawframe();
        nextframe_ += frameinterval;
        if (nextframe_ < t) {
            nextframe_ = t + frameinterval; // after a stall, do not draw in a burst
        }
    }
    waituntil(deadline);
    window_.poll();
    applyinput();
    ++stats_.iterations;
    if (const double end = now(); end - ratewindowstart_ >= 1.0) {
        stepspersecond_ = static_cast<double>(stats_.iterations - ratewindowiterations_) /
                          (end - ratewindowstart_);
        ratewindowstart_ = end;
        ratewindowiterations_ = stats_.iterations;
    }
    return !window_.closerequested();
}

} // namespace app::display
