#include "app/display/window.h"

#include "app/display/gl.h"

#include "app/controls/panelkeys.h"

#include <utility>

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

std::string keyname(int glfwkey, int mods) {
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
    case GLFW_KEY_TAB:
        return (mods & GLFW_MOD_SHIFT) != 0 ? shifttabkey : tabkey;
    case GLFW_KEY_SPACE:
        return spacekey;
    case GLFW_KEY_ENTER:
    case GLFW_KEY_KP_ENTER:
        return enterkey;
    case GLFW_KEY_ESCAPE:
        return escapekey;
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

    hintcontext();
    glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
    // A depth buffer without stencil: the picture uses none, and keeping a
    // stencil while clearing the depth is dear on a software rasteriser
    // (see docs/performance.md).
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
    if (!startcontext(title, error)) {
        return false;
    }

    glfwSetWindowUserPointer(window_, this);
    glfwSetKeyCallback(window_, onkey);
    glfwSetMouseButtonCallback(window_, onbutton);
    glfwSetCursorPosCallback(window_, oncursor);
    glfwSetScrollCallback(window_, onscroll);
    watchplatforminput();
    return true;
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

void Window::onkey(GLFWwindow *w, int key, int /*scancode*/, int action, int mods) {
    // One press is one command: the repeats of a held key are not passed on.
    if (action == GLFW_PRESS) {
        owner(w)->record_.keys.push_back(keyname(key, mods));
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
    owner(w)->record_.scroll += dy; // in notches (wheelnotches)
}

} // namespace app::display
