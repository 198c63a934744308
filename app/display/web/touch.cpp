#include "app/display/web/touch.h"

#include "app/display/window.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <emscripten.h>
#include <emscripten/html5.h>
#include <imgui.h>
#include <vector>

namespace app::display::touch {

namespace {

// Where the stand-in pointer goes when a second finger lands: off the
// canvas, so the press it lets go of clicks nothing.
constexpr double away = -100000.0;

struct Finger {
    long id;
    double x, y; // CSS pixels from the canvas's top left corner
};

enum class Op { move, down, up };
struct PointerOp {
    Op op;
    double x, y;
};

// Recorded by the listeners, taken by apply().
std::vector<Finger> fingers;
bool pointerdown = false;
std::deque<PointerOp> pointerops;
double rotx = 0.0, roty = 0.0; // CSS pixels
double pinch = 1.0;            // the factor to zoom by, below 1 closer
// The panel's frame count when the last press or release was handed on.
int buttonframe = -1;
// Whether the screen's main pointer is a finger (read once, as the window
// opens), and whether a finger has touched the canvas since.
bool coarse = false;
bool touched = false;

// clang-format off
EM_JS(bool, coarsepointer, (), {
    return !!(window.matchMedia && window.matchMedia('(pointer: coarse)').matches);
});

EM_JS(void, quietwindowsystem, (), {
    // Its touch listeners take a touch for a press of the left button where
    // the mouse last was.
    if (typeof GLFW === 'undefined') return;
    var c = Module['canvas'];
    c.removeEventListener('touchmove', GLFW.onMousemove, true);
    c.removeEventListener('touchstart', GLFW.onMouseButtonDown, true);
    c.removeEventListener('touchcancel', GLFW.onMouseButtonUp, true);
    c.removeEventListener('touchend', GLFW.onMouseButtonUp, true);
});

// The finger as the mouse's left button, through the same listeners a
// real mouse reaches.
EM_JS(void, pointerevent, (int op, double x, double y), {
    var c = Module['canvas'];
    var r = c.getBoundingClientRect();
    var type = ['mousemove', 'mousedown', 'mouseup'][op];
    c.dispatchEvent(new MouseEvent(type, {
        clientX: r.left + x, clientY: r.top + y, button: 0, buttons: op == 2 ? 0 : 1,
        bubbles: true, cancelable: true }));
});
// clang-format on

Finger *find(long id) {
    const auto f =
        std::find_if(fingers.begin(), fingers.end(), [id](const Finger &g) { return g.id == id; });
    return f != fingers.end() ? &*f : nullptr;
}

double spread() {
    return std::hypot(fingers[0].x - fingers[1].x, fingers[0].y - fingers[1].y);
}

void queue(Op op, double x, double y) {
    if (op == Op::move && !pointerops.empty() && pointerops.back().op == Op::move) {
        pointerops.back() = {op, x, y}; // only the latest position matters
        return;
    }
    pointerops.push_back({op, x, y});
}

EM_BOOL onstart(int /*type*/, const EmscriptenTouchEvent *e, void * /*data*/) {
    touched = true;
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint &t = e->touches[i];
        if (!t.isChanged || find(t.identifier) != nullptr) {
            continue;
        }
        fingers.push_back(
            {t.identifier, static_cast<double>(t.targetX), static_cast<double>(t.targetY)});
        if (fingers.size() == 1) {
            queue(Op::move, fingers[0].x, fingers[0].y);
            queue(Op::down, fingers[0].x, fingers[0].y);
            pointerdown = true;
        } else if (pointerdown) {
            // A pinch, not a tap.
            queue(Op::move, away, away);
            queue(Op::up, away, away);
            pointerdown = false;
        }
    }
    return EM_TRUE; // the page neither scrolls nor zooms, nor makes mouse events of it
}

EM_BOOL onmove(int /*type*/, const EmscriptenTouchEvent *e, void * /*data*/) {
    const double before = fingers.size() >= 2 ? spread() : 0.0;
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint &t = e->touches[i];
        Finger *f = t.isChanged ? find(t.identifier) : nullptr;
        if (f == nullptr) {
            continue;
        }
        const double x = static_cast<double>(t.targetX), y = static_cast<double>(t.targetY);
        if (fingers.size() == 1) {
            rotx += x - f->x;
            roty += y - f->y;
            if (pointerdown) {
                queue(Op::move, x, y);
            }
        }
        f->x = x;
        f->y = y;
    }
    if (fingers.size() >= 2) {
        const double after = spread();
        if (before > 1.0 && after > 1.0) {
            pinch *= before / after;
        }
    }
    return EM_TRUE;
}

EM_BOOL onend(int type, const EmscriptenTouchEvent *e, void * /*data*/) {
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint &t = e->touches[i];
        if (!t.isChanged) {
            continue;
        }
        const Finger *f = find(t.identifier);
        if (f == nullptr) {
            continue;
        }
        if (pointerdown && fingers.size() == 1) {
            // Lifted: a click where it was; cancelled: a click on nothing.
            const bool lifted = type == EMSCRIPTEN_EVENT_TOUCHEND;
            queue(Op::move, lifted ? f->x : away, lifted ? f->y : away);
            queue(Op::up, lifted ? f->x : away, lifted ? f->y : away);
            // Then the finger is gone: nothing stays lit as if pointed at.
            queue(Op::move, away, away);
            pointerdown = false;
        }
        fingers.erase(fingers.begin() + (f - fingers.data()));
    }
    return EM_TRUE;
}

} // namespace

void install() {
    coarse = coarsepointer();
    quietwindowsystem();
    emscripten_set_touchstart_callback("#canvas", nullptr, EM_TRUE, onstart);
    emscripten_set_touchmove_callback("#canvas", nullptr, EM_TRUE, onmove);
    emscripten_set_touchend_callback("#canvas", nullptr, EM_TRUE, onend);
    emscripten_set_touchcancel_callback("#canvas", nullptr, EM_TRUE, onend);
}

void apply(double &rotatex, double &rotatey, double &zoom) {
    // The window's pointer is in device pixels.
    const double dpr = emscripten_get_device_pixel_ratio();
    rotatex += rotx * dpr;
    rotatey += roty * dpr;
    rotx = roty = 0.0;
    if (pinch != 1.0 && std::isfinite(pinch) && pinch > 0.0) {
        zoom *= pinch;
    }
    pinch = 1.0;
    const int frame = ImGui::GetCurrentContext() != nullptr ? ImGui::GetFrameCount() : -1;
    while (!pointerops.empty()) {
        if (frame <= buttonframe) {
            break; // the panel has not yet drawn a frame with the last press or release
        }
        const PointerOp op = pointerops.front();
        pointerops.pop_front();
        pointerevent(static_cast<int>(op.op), op.x, op.y);
        if (op.op != Op::move) {
            buttonframe = frame;
        }
    }
}

} // namespace app::display::touch

namespace app::display {

bool touchinput() {
    return touch::coarse || touch::touched;
}

} // namespace app::display
