// The window in the browser: a WebGL 2 context on an opaque canvas that the
// page sizes, touch on the canvas, and the browser's wheel and pixel ratio.
#include "app/display/window.h"
#include "app/display/gl.h"
#include "app/display/web/touch.h"

#include <algorithm>
#include <emscripten/html5.h>

namespace app::display {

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
}

void Window::poll() {
    glfwPollEvents();
    touch::apply(record_.rotatex, record_.rotatey, record_.zoom);
}

// The browser's wheel delta: about 100 per click, positive towards the user.
double Window::wheelclicks(double delta) {
    return std::clamp(-delta / 100.0, -3.0, 3.0);
}

float pixelratio(GLFWwindow * /*w*/) {
    return static_cast<float>(emscripten_get_device_pixel_ratio());
}

} // namespace app::display
