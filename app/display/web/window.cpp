// The window in the browser: a WebGL 2 context on an opaque canvas that the
// page sizes, touch on the canvas, and the browser's wheel and pixel ratio.
#include "app/display/window.h"
#include "app/display/gl.h"
#include "app/display/web/touch.h"

#include <algorithm>
#include <cmath>
#include <emscripten/html5.h>

namespace app::display {

namespace {

// The unit of the wheel event being handed out (DOM_DELTA_PIXEL, _LINE or
// _PAGE), which Emscripten's GLFW does not pass on: kept by a listener on
// the window in the capture phase, which every event reaches before the
// canvas, where Emscripten's GLFW listens.
unsigned long wheelmode = DOM_DELTA_PIXEL;

EM_BOOL onwheel(int /*type*/, const EmscriptenWheelEvent *e, void * /*data*/) {
    wheelmode = e->deltaMode;
    return EM_FALSE; // the event goes on as it was
}

// The browser's deltas to a notch of the wheel: Chromium and WebKit count
// 100 pixels, Firefox 3 lines.
double pernotch() {
    switch (wheelmode) {
    case DOM_DELTA_LINE:
        return 3.0;
    case DOM_DELTA_PAGE:
        return 1.0;
    default:
        return 100.0;
    }
}

} // namespace

// WebGL 2, with an opaque canvas so the page never shows through.
void Window::hintcontext() {
    glfwWindowHint(GLFW_ALPHA_BITS, 0);
}

// The page's title is not set by creating the window. The browser presents
// each animation frame itself: there is no swap interval.
bool Window::startcontext(const std::string &title, std::string & /*error*/) {
    glfwSetWindowTitle(window_, title.c_str());
    return true;
}

// The page sizes the canvas to the browser window.
void Window::fittoscreen(int /*width*/, int /*height*/) {}

void Window::watchplatforminput() {
    touch::install();
    emscripten_set_wheel_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, onwheel);
}

void Window::poll() {
    glfwPollEvents();
    touch::apply(record_.rotatex, record_.rotatey, record_.zoom);
}

// Emscripten's GLFW hands the scroll callback the wheel event's deltaX and
// deltaY as the browser gives them: positive down (towards the user) and to
// the right, in the event's own unit. Taken as they came, Dear ImGui's
// callback scrolled the panel backwards, and a hundred notches at once.
// Made the desktop's here, once, for every callback after: the sign turned
// and the deltas counted in notches, at most three an event (a flung
// touchpad's burst).
void Window::wheelnotches(double &dx, double &dy) {
    const double unit = pernotch();
    for (double *d : {&dx, &dy}) {
        *d = std::isfinite(*d) ? std::clamp(-*d / unit, -3.0, 3.0) : 0.0;
    }
}

float pixelratio(GLFWwindow * /*w*/) {
    return static_cast<float>(emscripten_get_device_pixel_ratio());
}

} // namespace app::display
