#include "window.h"

#include "gl.h"
// The GL header comes first so GLFW does not pull in the system's own.
#include <GLFW/glfw3.h>

#include "app/windowfit.h"

#include <algorithm>
#include <utility>

#ifdef __EMSCRIPTEN__
#include "web/touch.h"
#include <emscripten/html5.h>
#endif

namespace app::display {

namespace {

std::string lasterror;

void onerror(int /*code*/, const char *description) {
    lasterror = description;
}

Window *owner(GLFWwindow *w) {
    return static_cast<Window *>(glfwGetWindowUserPointer(w));
}

} // namespace

std::string keyname(int glfwkey) {
    switch (glfwkey) {
    case GLFW_KEY_1:
        return "1";
    case GLFW_KEY_UP:
        return "up";
    case GLFW_KEY_DOWN:
        return "down";
    case GLFW_KEY_LEFT:
        return "left";
    case GLFW_KEY_RIGHT:
        return "right";
    default:
        return "key" + std::to_string(glfwkey);
    }
}

Window::~Window() {
    if (window_ != nullptr) {
        glfwDestroyWindow(window_);
    }
    if (initialised_) {
        glfwTerminate();
    }
}

bool Window::open(const std::string &title, int width, int height, std::string &error) {
    glfwSetErrorCallback(onerror);
    if (glfwInit() != GLFW_TRUE) {
        error = "cannot open a window: " + (lasterror.empty() ? "no display" : lasterror);
        return false;
    }
    initialised_ = true;

#ifdef __EMSCRIPTEN__
    // WebGL 2, with an opaque canvas so the page never shows through.
    glfwWindowHint(GLFW_ALPHA_BITS, 0);
#else
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
    glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
#endif
    glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
    // A depth buffer without stencil: the picture uses no stencil, and on a
    // software rasteriser clearing the depth of a packed depth-stencil
    // buffer while keeping its stencil costs more than the rest of a frame.
    glfwWindowHint(GLFW_DEPTH_BITS, 24);
    glfwWindowHint(GLFW_STENCIL_BITS, 0);
    // Multisampling, where it pays, is done off screen by the renderer.
    glfwWindowHint(GLFW_SAMPLES, 0);
    // Hidden until it has been fitted to the screen.
    glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
    window_ = glfwCreateWindow(width, height, title.c_str(), nullptr, nullptr);
    if (window_ == nullptr) {
        error = "OpenGL 3.3 core is not available: " +
                (lasterror.empty() ? std::string("no context") : lasterror);
        return false;
    }
    fittoscreen(width, height);
    glfwShowWindow(window_);
    glfwMakeContextCurrent(window_);
#ifdef __EMSCRIPTEN__
    // The page's title is not set by creating the window. The browser
    // presents each animation frame itself: there is no swap interval.
    glfwSetWindowTitle(window_, title.c_str());
#else
    if (gladLoadGL(glfwGetProcAddress) == 0) {
        error = "OpenGL 3.3 core is not available: cannot load its functions";
        return false;
    }
    glfwSwapInterval(0); // the loop paces itself; a swap must never block it
#endif

    glfwSetWindowUserPointer(window_, this);
    glfwSetKeyCallback(window_, onkey);
    glfwSetMouseButtonCallback(window_, onbutton);
    glfwSetCursorPosCallback(window_, oncursor);
    glfwSetScrollCallback(window_, onscroll);
#ifdef __EMSCRIPTEN__
    touch::install();
#endif
    return true;
}

void Window::fittoscreen(int width, int height) {
#ifdef __EMSCRIPTEN__
    // The page sizes the canvas to the browser window.
    (void)width;
    (void)height;
#else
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
#endif
}

void Window::poll() {
    glfwPollEvents();
#ifdef __EMSCRIPTEN__
    touch::apply(record_.rotatex, record_.rotatey, record_.zoom);
#endif
}

InputRecord Window::take() {
    return std::exchange(record_, InputRecord{});
}

bool Window::closerequested() const {
    return glfwWindowShouldClose(window_) == GLFW_TRUE;
}

void Window::framebuffersize(int &width, int &height) const {
    glfwGetFramebufferSize(window_, &width, &height);
}

void Window::swap() {
    glfwSwapBuffers(window_);
}

void Window::onkey(GLFWwindow *w, int key, int /*scancode*/, int action, int /*mods*/) {
    // One press is one command: the repeats of a held key are not passed on.
    if (action == GLFW_PRESS) {
        owner(w)->record_.keys.push_back(keyname(key));
    }
}

void Window::onbutton(GLFWwindow *w, int button, int action, int /*mods*/) {
    Window *self = owner(w);
    const bool down = action == GLFW_PRESS;
    if (button == GLFW_MOUSE_BUTTON_LEFT) {
        self->left_ = down;
    } else if (button == GLFW_MOUSE_BUTTON_RIGHT) {
        self->right_ = down;
    }
}

void Window::oncursor(GLFWwindow *w, double x, double y) {
    Window *self = owner(w);
    if (self->havecursor_) {
        const double dx = x - self->cursorx_;
        const double dy = y - self->cursory_;
        if (self->left_ && self->right_) {
            self->record_.zoomdrag += dy;
        } else if (self->right_) {
            self->record_.rotatex += dx;
            self->record_.rotatey += dy;
        }
    }
    self->havecursor_ = true;
    self->cursorx_ = x;
    self->cursory_ = y;
}

void Window::onscroll(GLFWwindow *w, double /*dx*/, double dy) {
#ifdef __EMSCRIPTEN__
    // The browser's wheel delta: about 100 per click, positive towards the user.
    dy = std::clamp(-dy / 100.0, -3.0, 3.0);
#endif
    owner(w)->record_.scroll += dy;
}

float contentscale(GLFWwindow *w) {
#ifdef __EMSCRIPTEN__
    (void)w;
    return static_cast<float>(emscripten_get_device_pixel_ratio());
#else
    float x = 1.0F, y = 1.0F;
    glfwGetWindowContentScale(w, &x, &y);
    return std::max(x, y);
#endif
}

} // namespace app::display
