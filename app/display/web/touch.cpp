#include "app/display/web/touch.h"

#include "app/display/window.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <emscripten.h>
#include <emscripten/html5.h>
#include <imgui.h>
#include <imgui_internal.h>
#include <vector>

namespace app::display::touch {

namespace {

// Where the stand-in pointer goes when a second finger lands: off the
// canvas, so the press it lets go of clicks nothing.
constexpr double away = -100000.0;

// How far a finger goes before its press over a panel becomes a scroll of
// the panel (CSS pixels): less is a tap, still.
constexpr double scrollslop = 10.0;

struct Finger {
    long id;
    double x, y;   // CSS pixels from the canvas's top left corner
    double x0, y0; // where it landed
    bool panel;    // it landed on a panel: it never turns the view
};

// `wheel` scrolls what is under the pointer by `y`, the finger's travel
// down in CSS pixels.
enum class Op { move, down, up, wheel };
struct PointerOp {
    Op op;
    double x, y;
};

// Recorded by the listeners, taken by apply().
std::vector<Finger> fingers;
bool pointerdown = false;
// The finger scrolls the panel it landed on: the pointer stays where the
// finger landed and the finger's travel goes to the wheel.
bool scrolling = false;
double spotx = 0.0, spoty = 0.0;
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
// The finger's scroll as the wheel's: an event in pixels (each 100 a
// notch, window.cpp) down towards the user by `delta`, through the wheel's
// own listeners.
EM_JS(void, wheelevent, (double x, double y, double delta), {
    var c = Module['canvas'];
    var r = c.getBoundingClientRect();
    c.dispatchEvent(new WheelEvent('wheel', {
        clientX: r.left + x, clientY: r.top + y, deltaX: 0, deltaY: delta, deltaMode: 0,
        bubbles: true, cancelable: true }));
});
// clang-format on

Finger *find(long id) {
    const auto f =
        std::find_if(fingers.begin(), fingers.end(), [id](const Finger &g) { return g.id == id; });
    return f != fingers.end() ? &*f : nullptr;
}

// The panel's window under (x, y), CSS pixels, as Dear ImGui last laid its
// windows out and as it finds the window under the pointer (its
// FindHoveredWindow): the topmost one shown that takes the mouse, a child
// before its parent. Known as the finger lands, whether or not a frame has
// run since. None over the scene.
ImGuiWindow *windowat(double x, double y) {
    const ImGuiContext *g = ImGui::GetCurrentContext();
    if (g == nullptr || !std::isfinite(x) || !std::isfinite(y)) {
        return nullptr;
    }
    const double dpr = emscripten_get_device_pixel_ratio(); // its pixels are the canvas's
    const ImVec2 at(static_cast<float>(x * dpr), static_cast<float>(y * dpr));
    const ImVec2 resizepadding =
        g->IO.ConfigWindowsResizeFromEdges ? g->WindowsHoverPadding : g->Style.TouchExtraPadding;
    for (int i = g->Windows.Size - 1; i >= 0; --i) {
        ImGuiWindow *w = g->Windows[i];
        if (!w->Active || w->Hidden || (w->Flags & ImGuiWindowFlags_NoMouseInputs) != 0) {
            continue;
        }
        ImRect box = w->OuterRectClipped;
        constexpr ImGuiWindowFlags fixed = ImGuiWindowFlags_ChildWindow |
                                           ImGuiWindowFlags_NoResize |
                                           ImGuiWindowFlags_AlwaysAutoResize;
        box.Expand((w->Flags & fixed) != 0 ? g->Style.TouchExtraPadding : resizepadding);
        if (box.Contains(at)) {
            return w;
        }
    }
    return nullptr;
}

double spread() {
    return std::hypot(fingers[0].x - fingers[1].x, fingers[0].y - fingers[1].y);
}

void queue(Op op, double x, double y) {
    if (op == Op::move && !pointerops.empty() && pointerops.back().op == Op::move) {
        pointerops.back() = {op, x, y}; // only the latest position matters
        return;
    }
    if (op == Op::wheel && !pointerops.empty() && pointerops.back().op == Op::wheel) {
        pointerops.back().y += y; // the travel adds up
        return;
    }
    pointerops.push_back({op, x, y});
}

// How far a notch of the wheel scrolls the window under (x, y), CSS
// pixels, in the window's pixels, as Dear ImGui works it out (its
// UpdateMouseWheel): a child window that cannot scroll hands the wheel to
// its parent. Zero over no window. Found from the panel's last layout at
// (x, y), where the pointer is put for the scroll.
float wheelstep(double x, double y) {
    ImGuiWindow *w = windowat(x, y);
    while (w != nullptr && (w->Flags & ImGuiWindowFlags_ChildWindow) != 0 &&
           w->ScrollMax.y == 0.0F && w->ParentWindow != nullptr) {
        w = w->ParentWindow;
    }
    if (w == nullptr) {
        return 0.0F;
    }
    return ImFloor(ImMin(5.0F * w->CalcFontSize(), w->InnerRect.GetHeight() * 0.67F));
}

// The finger's travel down (CSS pixels) as the wheel's notches over the
// window under the pointer: its content follows the finger. At most three
// notches an event (Window::wheelnotches), so a long travel goes as several.
void scrollbywheel(double x, double y, double travel, double dpr) {
    const float step = wheelstep(x, y);
    if (step <= 0.0F || !std::isfinite(travel)) {
        return;
    }
    double delta = -100.0 * travel * dpr / step; // pixels of a wheel event, 100 a notch
    while (std::abs(delta) > 1e-9) {
        const double part = std::clamp(delta, -300.0, 300.0);
        wheelevent(x, y, part);
        delta -= part;
    }
}

// A press on a panel that has gone far enough, mostly up or down, becomes
// a scroll: the travel so far goes to the wheel, the pointer staying where
// the finger landed, on the panel it scrolls (a quick flick's first move
// past the slop may come when the finger is off it). If the press is
// still to be handed on (no frame has run since the finger landed), it is
// dropped with the moves after it: the panel never sees it, so nothing is
// pressed or clicked. If the panel has it, the panel lets go of what it
// held (a button, the window), so that the release there clicks nothing.
// Whether the finger landed on a panel is known as it lands (windowat): a
// drag that starts over the scene turns it.
void startscroll() {
    if (!pointerdown || fingers.size() != 1 || !fingers[0].panel) {
        return;
    }
    const Finger &f = fingers[0];
    const double dx = f.x - f.x0, dy = f.y - f.y0;
    if (std::abs(dy) < scrollslop || std::abs(dy) < std::abs(dx)) {
        return;
    }
    pointerdown = false;
    scrolling = true;
    spotx = f.x0;
    spoty = f.y0;
    const auto press = std::find_if(pointerops.rbegin(), pointerops.rend(),
                                    [](const PointerOp &op) { return op.op == Op::down; });
    if (press != pointerops.rend()) {
        pointerops.erase(std::prev(press.base()), pointerops.end());
        queue(Op::move, spotx, spoty);
    } else {
        ImGui::ClearActiveID();
        ImGui::GetCurrentContext()->MovingWindow = nullptr;
        queue(Op::move, spotx, spoty);
        queue(Op::up, spotx, spoty);
    }
    queue(Op::wheel, 0.0, dy);
}

EM_BOOL onstart(int /*type*/, const EmscriptenTouchEvent *e, void * /*data*/) {
    touched = true;
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint &t = e->touches[i];
        if (!t.isChanged || find(t.identifier) != nullptr) {
            continue;
        }
        const double x = static_cast<double>(t.targetX), y = static_cast<double>(t.targetY);
        fingers.push_back({t.identifier, x, y, x, y, windowat(x, y) != nullptr});
        if (fingers.size() == 1) {
            queue(Op::move, fingers[0].x, fingers[0].y);
            queue(Op::down, fingers[0].x, fingers[0].y);
            pointerdown = true;
        } else if (pointerdown) {
            // A pinch, not a tap.
            queue(Op::move, away, away);
            queue(Op::up, away, away);
            pointerdown = false;
        } else if (scrolling) {
            // A pinch: the pointer off the panel, so that it zooms the view.
            queue(Op::move, away, away);
            scrolling = false;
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
        if (fingers.size() == 1 && scrolling) {
            queue(Op::wheel, 0.0, y - f->y);
        } else if (fingers.size() == 1) {
            if (!f->panel) {
                rotx += x - f->x;
                roty += y - f->y;
            }
            if (pointerdown) {
                queue(Op::move, x, y);
            }
        }
        f->x = x;
        f->y = y;
        if (fingers.size() == 1) {
            startscroll();
        }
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
        } else if (scrolling && fingers.size() == 1) {
            queue(Op::move, away, away); // the finger is gone from the panel
            scrolling = false;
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
    const bool panel = ImGui::GetCurrentContext() != nullptr;
    const int frame = panel ? ImGui::GetFrameCount() : -1;
    bool moved = false;
    while (!pointerops.empty()) {
        if (frame <= buttonframe) {
            break; // the panel has not yet drawn a frame with the last press, release or wheel
        }
        const PointerOp op = pointerops.front();
        if (op.op == Op::wheel && moved) {
            // The panel first draws a frame with the pointer where the
            // wheel turns: then the wheel is the panel's (it wants the
            // mouse), not the view's zoom (Display::applyinput).
            buttonframe = frame;
            break;
        }
        pointerops.pop_front();
        if (op.op == Op::wheel) {
            scrollbywheel(spotx, spoty, op.y, dpr);
            buttonframe = frame; // and a frame with the wheel before the pointer goes
            continue;
        }
        pointerevent(static_cast<int>(op.op), op.x, op.y);
        moved = moved || op.op == Op::move;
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
