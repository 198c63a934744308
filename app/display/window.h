// The window, its OpenGL context and its input. Callbacks only record what
// happened; the paced loop takes the record and acts on it.
#pragma once

#include <string>
#include <vector>

struct GLFWwindow;

namespace app::display {

// Input gathered since the last take().
struct InputRecord {
    std::vector<std::string> keys; // key-down events (presses, not repeats), by name
    double rotatex = 0.0;          // pixels dragged with the right button alone
    double rotatey = 0.0;
    double zoomdrag = 0.0; // pixels dragged vertically with both buttons
    double scroll = 0.0;   // wheel clicks, positive away from the user
    double zoom = 1.0;     // factor on the view's range (a pinch)
};

// The name a key-down event carries: "1", "up", "down", "left", "right"
// for the digit 1 and the arrow keys, the panel's focus keys' names
// (panelkeys.h) for Tab, Shift+Tab (with `mods`), Space, Enter and Escape,
// other names for other keys.
std::string keyname(int glfwkey, int mods = 0);

// The screen's pixels per screen unit: 1 on ordinary screens, 2 on most
// high-DPI ones. Read once a frame, into the frame's view (frameview.h).
float pixelratio(GLFWwindow *w);

// Whether the input is a touch screen's, so that the picture's help speaks
// of taps, drags and pinches: on the page, where the screen's main pointer
// is a finger or a finger has touched the canvas; never on the desktop.
bool touchinput();

class Window {
  public:
    Window() = default;
    Window(const Window &) = delete;
    Window &operator=(const Window &) = delete;
    ~Window();

    // Opens the window with an OpenGL 3.3 core context made current and the
    // loader initialised. Its drawing area is width x height where that fits
    // the primary monitor's work area with the window's frame, else the
    // largest of the same shape that does. On failure returns false with a
    // one-line reason.
    bool open(const std::string &title, int width, int height, std::string &error);

    void poll();
    InputRecord take();
    bool closerequested() const;
    // Whether the window's own Tab, Shift+Tab, Space, Enter and Escape move
    // and press the panel's keyboard focus (panelkeys.h): on the desktop.
    // In the browser the page's own controls have the keyboard focus.
    bool panelkeys() const { return panelkeys_; }
    void framebuffersize(int &width, int &height) const;
    void swap();
    GLFWwindow *handle() const { return window_; }
    // A wheel event's offsets in the desktop's terms, as GLFW gives them
    // there: 1.0 a notch, positive up (away from the user) and to the
    // left. Applied at the front of the scroll callbacks, so that the
    // panel's scrolling and the view's zoom see the same notches.
    static void wheelnotches(double &dx, double &dy);

  private:
    // What each platform does its own way (desktop/window.cpp,
    // web/window.cpp): the context asked for, setting up the context once
    // current (false with a one-line reason on failure), fitting the window
    // to the screen, and input the platform adds to GLFW's callbacks.
    static void hintcontext();
    bool startcontext(const std::string &title, std::string &error);
    void fittoscreen(int width, int height);
    static void watchplatforminput();
    static void onkey(GLFWwindow *w, int key, int scancode, int action, int mods);
    static void onbutton(GLFWwindow *w, int button, int action, int mods);
    static void oncursor(GLFWwindow *w, double x, double y);
    static void onscroll(GLFWwindow *w, double dx, double dy);

    GLFWwindow *window_ = nullptr;
    bool initialised_ = false;
    bool panelkeys_ = false;
    InputRecord record_;
    bool left_ = false;
    bool right_ = false;
    bool havecursor_ = false;
    double cursorx_ = 0.0;
    double cursory_ = 0.0;
};

} // namespace app::display
