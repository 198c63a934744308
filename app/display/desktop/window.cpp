// The window on the desktop: an OpenGL 3.3 core context through the loader,
// a window fitted to the primary monitor's work area, mouse and keys only;
// the keys reach the panel's controls too.
#include "app/display/window.h"
#include "app/display/desktop/windowicon.h"
#include "app/display/gl.h"
#include "app/scene/windowfit.h"

#include <algorithm>

namespace app::display {

void Window::hintcontext() {
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
    glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
}

bool Window::startcontext(const std::string & /*title*/, std::string &error) {
    if (gladLoadGL(glfwGetProcAddress) == 0) {
        error = "OpenGL 3.3 core is not available: cannot load its functions";
        return false;
    }
    glfwSwapInterval(0); // the loop paces itself; a swap must never block it
    setwindowicon(window_);
    panelkeys_ = true; // the keyboard reaches the panel through this window
    return true;
}

void Window::fittoscreen(int width, int height) {
    GLFWmonitor *monitor = glfwGetPrimaryMonitor();
    if (monitor == nullptr) {
        return;
    }
    int workx = 0, worky = 0, workw = 0, workh = 0;
    glfwGetMonitorWorkarea(monitor, &workx, &worky, &workw, &workh);
    int left = 0, top = 0, right = 0, bottom = 0;
    glfwGetWindowFrameSize(window_, &left, &top, &right, &bottom);
    const Extent fitted =
        fitdrawingarea({width, height}, {workw, workh}, {left + right, top + bottom});
    if (fitted.width != width || fitted.height != height) {
        glfwSetWindowSize(window_, fitted.width, fitted.height);
        glfwSetWindowPos(window_, workx + left, worky + top);
    }
}

void Window::watchplatforminput() {}

void Window::poll() {
    glfwPollEvents();
}

// GLFW's own offsets are the desktop's terms.
void Window::wheelnotches(double & /*dx*/, double & /*dy*/) {}

bool touchinput() {
    return false;
}

float pixelratio(GLFWwindow *w) {
    float x = 1.0F, y = 1.0F;
    glfwGetWindowContentScale(w, &x, &y);
    return std::max(x, y);
}

} // namespace app::display
