#include "app/display/display.h"
#include "app/display/startfailure.h"

#include "app/controls/panelkeys.h"
#include "app/display/about.h"
#include "app/display/sound.h"
#include "app/frame/describe.h"
#include "app/play/commands.h"
#include "app/play/hostlink.h"
#include "app/scene/scene.h"

#include "app/display/gl.h"
#include <algorithm>
#include <cmath>

namespace app::display {

namespace {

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

// The wheel, in notches the desktop's way round (Window::wheelnotches)
// before the panel or the view sees it.
void onwheel(GLFWwindow *w, double dx, double dy) {
    Window::wheelnotches(dx, dy);
    counted<nextscroll, double, double>(w, dx, dy);
}

} // namespace

Display::Display(bool overlay)
    : start_(std::chrono::steady_clock::now()),
      loop_(LoopIo{
          [this] { return now(); },
          [this](double t) {
              sleeper_.sleepuntil(start_ +
                                  std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                      std::chrono::duration<double>(t)));
          },
          [this] { applyinput(); },
          [this] { return window_.closerequested(); },
          [this](double t) {
              const std::optional<Picture> p = picture(t);
              return p && pictures_.due(*p); // else the last frame stays up
          },
          [this] { drawframe(); },
      }),
      overlayshown_(overlay) {}

void Display::run(const std::function<double()> &rate, const std::function<bool()> &step) {
    loop_.run(rate, step);
}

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
    if (!renderer_->init(error)) {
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
    nextscroll = glfwSetScrollCallback(w, onwheel);
    nextkey = glfwSetKeyCallback(w, counted<nextkey, int, int, int, int>);
    nextchar = glfwSetCharCallback(w, counted<nextchar, unsigned int>);
    nextfocus = glfwSetWindowFocusCallback(w, counted<nextfocus, int>);
    nextenter = glfwSetCursorEnterCallback(w, counted<nextenter, int>);
    return true;
}

bool Display::restoredrawing(std::string &error) {
    // The names of the lost context's objects are let go first: deleting
    // them raises errors of their own, which say nothing about the new
    // context and are cleared before anything is made in it.
    renderer_.reset();
    overlay_.releasedrawing();
    while (glGetError() != GL_NO_ERROR) {
    }
    renderer_.emplace();
    if (!renderer_->init(error)) {
        error = "cannot prepare drawing again: " + error;
        return false;
    }
    overlay_.restoredrawing();
    ++exposures; // the last picture is gone with the context
    return true;
}

// The frame's view, taken once, and everything its picture depends on.
std::optional<Picture> Display::picture(double t) {
    if (drawwidth <= 0 || drawheight <= 0) {
        playsound(frame_.sound); // the sound plays on as it was
        return std::nullopt;     // minimised
    }
    frame_ = takeframe({drawwidth, drawheight, overlayshown_, t, loop_.stepspersecond(),
                        pixelratio(window_.handle()), overlay_.layout(), touchinput()},
                       store_);
    followframe(frame_);
    // What Describe said, on a plate for a few seconds after each press:
    // the same words the page's live region says.
    if (describerequests() != describeseen_) {
        describeseen_ = describerequests();
        describeuntil_ = t + describeshown;
        describewords_ = describe(frame_);
    }
    if (t < describeuntil_) {
        frame_.describeplate = describewords_;
    }
    playsound(frame_.sound);
    Picture p{frame_, frame_, exposures};
    if (overlayshown_) {
        overlay_.follow(frame_);
        // The panel, the labels and the banners; the pointer over the panel
        // lights up what it would click.
        p.overlayrevision = overlay_.revision();
        p.inputevents = inputevents;
        p.labels = frame_.labels;
        p.moving = frame_.moving;
    }
    return p;
}

void Display::drawframe() {
    renderer_->draw(frame_);
    if (overlayshown_) {
        overlay_.draw(frame_, inputevents);
    }
    window_.swap();
    if (loop_.stats().frames == 0) {
        // A call the driver refuses shows in the first frame: say so once
        // rather than leave a blank scene unexplained.
        if (const GLenum e = glGetError(); e != GL_NO_ERROR) {
            reportstartfailure("orbital-kick: the first frame was not drawn: " + glerrortext(e));
        }
    }
}

void Display::applyinput() {
    window_.poll();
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
    if (window_.panelkeys()) {
        focuskeys(in.keys); // Tab, Space and the like: the panel's focus
    }
    dispatchkeys(in.keys);  // on-screen commands first, then the keyboard's keys
    carryouthostmessages(); // then a host page's, through the same queue
    if (aboutrequests() != aboutseen_) {
        aboutseen_ = aboutrequests();
        openabout();
    }
}

} // namespace app::display
