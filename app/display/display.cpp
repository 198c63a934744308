#include "display.h"
#include "startfailure.h"

#include "app/commands.h"
#include "app/kickpreview.h"
#include "app/scene.h"
#include "app/timecontrol.h"
#include "sim/integrator.h"
#include "sim/orbit.h"

#include "gl.h"
#include <algorithm>
#include <cmath>

namespace app::display {

namespace {

constexpr double framerate = 60.0;
constexpr double radiansperpixel = 0.006;
constexpr double zoomperpixel = 0.005;
constexpr double zoomperclick = 0.9;

// Counts the times the system asked for the window's content again (it was
// uncovered, say): the last frame shown may be gone.
unsigned long long exposures = 0;

void onrefresh(GLFWwindow * /*w*/) {
    ++exposures;
}

// The drawing area's size, kept up to date by the window system's reports
// (asking for it is a round trip to the X server).
int drawwidth = 0;
int drawheight = 0;

void onresize(GLFWwindow * /*w*/, int width, int height) {
    drawwidth = width;
    drawheight = height;
}

// Counts input events: over the panel a pointer lights up or presses what
// it points at, and the overlay is drawn afresh only after input. Chained
// in front of the callbacks set before (the window's own and the
// overlay's), which still get every event.
unsigned long long inputevents = 0;
GLFWcursorposfun nextcursor = nullptr;
GLFWmousebuttonfun nextbutton = nullptr;
GLFWscrollfun nextscroll = nullptr;
GLFWkeyfun nextkey = nullptr;
GLFWcharfun nextchar = nullptr;
GLFWwindowfocusfun nextfocus = nullptr;
GLFWcursorenterfun nextenter = nullptr;

// Counts the event, then hands it on to `next`.
template <auto &next, typename... Args> void counted(GLFWwindow *w, Args... args) {
    ++inputevents;
    if (next != nullptr) {
        next(w, args...);
    }
}

void addbody(Fingerprint &f, const sim::Body &b) {
    f.add(b.pos);
    f.add(b.vel);
    f.add(b.radius);
    f.add(b.colour);
}

} // namespace

Display::Display() : frames_(framerate), start_(std::chrono::steady_clock::now()) {}

double Display::now() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

bool Display::open(const std::string &title, int width, int height, std::string &error) {
    start_ = std::chrono::steady_clock::now();
    if (!window_.open(title, width, height, error)) {
        return false;
    }
    glfwSetWindowRefreshCallback(window_.handle(), onrefresh);
    glfwSetFramebufferSizeCallback(window_.handle(), onresize);
    window_.framebuffersize(drawwidth, drawheight);
    if (!renderer_.init(error)) {
        error = "cannot prepare drawing: " + error;
        return false;
    }
    if (!overlay_.init(window_.handle())) {
        error = "cannot prepare the overlay";
        return false;
    }
    GLFWwindow *w = window_.handle();
    nextcursor = glfwSetCursorPosCallback(w, counted<nextcursor, double, double>);
    nextbutton = glfwSetMouseButtonCallback(w, counted<nextbutton, int, int, int>);
    nextscroll = glfwSetScrollCallback(w, counted<nextscroll, double, double>);
    nextkey = glfwSetKeyCallback(w, counted<nextkey, int, int, int, int>);
    nextchar = glfwSetCharCallback(w, counted<nextchar, unsigned int>);
    nextfocus = glfwSetWindowFocusCallback(w, counted<nextfocus, int>);
    nextenter = glfwSetCursorEnterCallback(w, counted<nextenter, int>);
    return true;
}

// Everything the next frame's picture depends on.
std::uint64_t Display::picture(int fbwidth, int fbheight) const {
    Fingerprint f;
    f.add(fbwidth);
    f.add(fbheight);
    f.add(exposures);
    f.add(overlayshown_);
    const glm::mat4 view = scene.camera.view();
    f.add(view);
    f.add(scene.camera.range());
    for (const Sphere *s : {&sphere1, &sphere2, &sphere3}) {
        if (s->body != nullptr) {
            addbody(f, *s->body);
        }
    }
    f.add(trail3.revision());
    f.add(trail3.size());
    f.add(pointer.pos);
    f.add(pointer.axis);
    f.add(pointer.shaftwidth);
    f.add(pointer.colour);
    f.add(sim::isfrozen());
    f.add(app::previewkicks);
    if (overlayshown_) {
        // The panel, the labels and the banners; the pointer over the panel
        // lights up what it would click.
        f.add(overlay_.revision());
        f.add(inputevents);
    }
    return f.value();
}

void Display::drawframe(int fbwidth, int fbheight) {
    // The predicted orbit, worked out once for the scene and the overlay.
    const bool frozen = sim::isfrozen();
    const sim::OrbitElements el = sim::orbitelements(sim::m2, sim::m3);
    // The four kicks' orbits, worked out afresh so they follow the body, and
    // only while they are shown.
    const bool previews = overlayshown_ && !frozen && app::previewkicks;
    if (previews) {
        kickpreviewpaths(sim::m2, sim::m3, previews_);
    }
    renderer_.draw(fbwidth, fbheight, overlayshown_ && !frozen ? &el : nullptr,
                   previews ? &previews_ : nullptr);
    if (overlayshown_) {
        overlay_.draw(renderer_.viewproj(), el, frozen, fbwidth, fbheight, inputevents,
                      previews ? &previews_ : nullptr);
    }
    window_.swap();
    ++stats_.frames;
    if (stats_.firstframe < 0.0) {
        stats_.firstframe = now();
        // A call the driver refuses shows in the first frame: say so once
        // rather than leave a blank scene unexplained.
        if (const GLenum e = glGetError(); e != GL_NO_ERROR) {
            reportstartfailure("orbital-kick: the first frame was not drawn: " + glerrortext(e));
        }
    }
}

void Display::applyinput() {
    InputRecord in = window_.take();
    if (overlayshown_ && overlay_.wantsmouse()) {
        in.rotatex = in.rotatey = in.zoomdrag = in.scroll = 0.0; // meant for the panel
        in.zoom = 1.0;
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
    if (in.zoom != 1.0) {
        cam.zoom(in.zoom);
    }
    in.keys.insert(in.keys.end(), injected_.begin(), injected_.end());
    injected_.clear();
    dispatchkeys(in.keys); // on-screen commands first, then the keyboard's keys
}

void Display::drawifdue(double t) {
    const int w = drawwidth, h = drawheight;
    if (w <= 0 || h <= 0) {
        return; // minimised
    }
    if (overlayshown_) {
        const sim::OrbitElements el = sim::orbitelements(sim::m2, sim::m3);
        overlay_.refresh(el, sim::isfrozen(), t, stepspersecond_);
    }
    if (frames_.drawnow(t, picture(w, h))) {
        drawframe(w, h);
    }
}

void Display::countsteps(double t) {
    if (t - ratewindowstart_ >= 1.0) {
        stepspersecond_ =
            static_cast<double>(timecontrol.steps() - ratewindowsteps_) / (t - ratewindowstart_);
        ratewindowstart_ = t;
        ratewindowsteps_ = timecontrol.steps();
    }
}

bool Display::rate(double rate) {
    double t = now();
    const double deadline = pacer_.nextdeadline(t, rate);
    // A long wait (slow motion) is cut into frame-sized pieces, so the
    // picture, the camera and the panel stay live while the bodies wait.
    for (;;) {
        drawifdue(t);
        const double wake = std::min(deadline, t + 1.0 / framerate);
        sleeper_.sleepuntil(start_ +
                            std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                std::chrono::duration<double>(wake)));
        window_.poll();
        applyinput();
        t = now();
        if (t >= deadline || window_.closerequested()) {
            break;
        }
    }
    ++stats_.iterations;
    countsteps(t);
    return !window_.closerequested();
}

} // namespace app::display
