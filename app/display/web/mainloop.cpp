// The browser's main loop. A page must not block, so the loop is turned
// inside out: at every animation frame, run each iteration whose pacing
// deadline has come (the deadlines are the desktop loop's), then draw once.
// Frames come 16 to 50 ms apart and every iteration they owe is made up;
// a gap of more than a quarter of a second (a hidden tab, a sleeping
// machine) is dropped instead of raced through.
#include "app/display/mainloop.h"
#include "app/display/teachingtools.h"
#include "app/display/web/pageaccess.h"
#include "app/moments/moment.h"
#include "app/moments/momentplay.h"
#include "app/controls/panelfocus.h"
#include "app/scene/scene.h"
#include "app/texts/textfit.h"
#include "app/texts/texts.h"
#include "app/time/timecontrol.h"

#include <emscripten.h>
#include <imgui.h>
#include <optional>
#include <string>

// What the page's "Copy link" button calls: the address of the moment now
// goes on the clipboard (see copylink).
extern "C" EMSCRIPTEN_KEEPALIVE void orbitalkick_copylink();

namespace app::display {

namespace {

constexpr double dropgap = 0.25;

struct Loop {
    Display *display = nullptr;
    double (*rate)() = nullptr;
    void (*step)() = nullptr;
};
Loop loop;

// The canvas fills the page, in device pixels so lines and text are sharp
// on high-DPI screens. Telling GLFW through Browser.setCanvasSize keeps its
// window and framebuffer sizes, and the overlay's, in step.
// clang-format off
EM_JS(void, fitcanvas, (), {
    var canvas = Module["canvas"];
    if (!canvas) return;
    var dpr = window.devicePixelRatio || 1;
    var w = Math.max(1, Math.round(window.innerWidth * dpr));
    var h = Math.max(1, Math.round(window.innerHeight * dpr));
    if (canvas.width != w || canvas.height != h) Browser.setCanvasSize(w, h);
});

// What the page's tests read: iterations, integration steps and frames so
// far, the page's clock (seconds) at which they were counted (the start of
// this animation frame: `lag` seconds ago, before the drawing), and when
// the first frame was drawn (milliseconds since navigation); and the
// teaching tools' control that has the page's focus (panelfocus.h).
// With them, when their list has changed (else null): the texts that did
// not fit their room (textfit.h), one a line.
EM_JS(void, publish, (double iterations, double steps, double frames, double lag, int focus,
                      const char *misfits), {
    var s = window.orbitalkick || (window.orbitalkick = {});
    s.iterations = iterations;
    s.steps = steps;
    s.frames = frames;
    s.time = performance.now() / 1000 - lag;
    s.panelfocus = focus;
    if (misfits) s.misfits = UTF8ToString(misfits).split("\n").filter(function (t) { return t; });
    if (s.firstframe === undefined) s.firstframe = performance.now();
});
// Where the teaching tools' control `id` stands, in the page's CSS pixels
// (from the panel's window coordinates, of which the canvas holds
// `width`), or that it is not shown: for the page's tests, which click it.
EM_JS(void, publishcontrol, (const char *id, int shown, double x, double y, double width), {
    var s = window.orbitalkick || (window.orbitalkick = {});
    var controls = s.controls || (s.controls = {});
    var canvas = Module["canvas"];
    var name = UTF8ToString(id);
    if (!shown || !canvas || !(width > 0)) {
        delete controls[name];
        return;
    }
    var box = canvas.getBoundingClientRect();
    var k = box.width / width;
    controls[name] = [Math.round(box.left + x * k), Math.round(box.top + y * k)];
});
// Whether the page's address asks for the projector theme: the parameter
// `projector` alone, or with the value 1 or on. Anything else, however
// malformed, is ignored; nothing is decoded and nothing is written back.
EM_JS(int, projectorasked, (), {
    var query = String(window.location.search || "");
    if (query.charAt(0) != "?") return 0;
    var parts = query.substring(1).split("&");
    for (var i = 0; i < parts.length; ++i) {
        var part = parts[i];
        if (part == "projector" || part == "projector=1" || part == "projector=on") return 1;
    }
    return 0;
});

// The value of the address's parameter `m` (a moment, moment.h), or -1 when
// there is none. The value goes into `out` (at most `size` bytes with the
// terminating zero) undecoded; a longer one is cut short, which the strict
// reading then refuses.
EM_JS(int, momentasked, (char *out, int size), {
    var query = String(window.location.search || "");
    if (query.charAt(0) != "?") return -1;
    var parts = query.substring(1).split("&");
    for (var i = 0; i < parts.length; ++i) {
        if (parts[i].substring(0, 2) == "m=") {
            stringToUTF8(parts[i].substring(2), out, size);
            return 0;
        }
    }
    return -1;
});

// Shows the page's notice that the address's moment could not be read
// (shell.html holds its words).
EM_JS(void, showlinknotice, (), {
    var notice = document.getElementById("linknotice");
    if (notice) notice.hidden = false;
});

// Puts this page's address with `?m=` and the moment's text on the
// clipboard, or, where the browser refuses, into a selected text field to
// copy by hand; says "Link copied" in the live region once it is there.
// The address is also published for the page's tests.
EM_JS(void, copylink, (const char *moment, const char *copied), {
    var address = String(location.href).split(/[?#]/)[0] + "?m=" + UTF8ToString(moment);
    var s = window.orbitalkick || (window.orbitalkick = {});
    s.link = address;
    var words = UTF8ToString(copied);
    var say = function () {
        var p = Module["pageaccess"];
        if (p && p.status) p.status.textContent = words;
    };
    var byhand = function () {
        var field = document.getElementById("linkfield");
        if (!field) return;
        field.value = address;
        field.hidden = false;
        field.focus();
        field.select();
    };
    try {
        navigator.clipboard.writeText(address).then(say, byhand);
    } catch (e) {
        byhand();
    }
});

// Says `words` in the live region: that this moment is too long for a link.
EM_JS(void, saylinktoolong, (const char *words), {
    var p = Module["pageaccess"];
    if (p && p.status) p.status.textContent = UTF8ToString(words);
});

// The page's bar of its own (Copy link, shell.html) just above the
// legend, whose top is `top` (a fraction of the page's height) and which
// grows with a longer language.
EM_JS(void, placepagebar, (double top), {
    var bar = document.querySelector(".pagebar");
    if (bar) bar.style.bottom = "calc(" + ((1 - top) * 100).toFixed(2) + "vh + 0.4em)";
});

// The page round the canvas in the theme's colours (see shell.html).
EM_JS(void, showtheme, (int projector), {
    document.documentElement.classList.toggle("projector", projector != 0);
});
// clang-format on

// The theme the page was last shown in; -1 before the first frame.
int pagetheme = -1;

void frame(void *arg) {
    const Loop &l = *static_cast<Loop *>(arg);
    l.display->runframe(l.rate, l.step);
}

} // namespace

void Display::runframe(double (*rate)(), void (*step)()) {
    fitcanvas();
    loop_.setstall(dropgap);
    const double t = loop_.frame(rate, step);
    if (const int shown = static_cast<int>(app::theme()); shown != pagetheme) {
        pagetheme = shown;
        showtheme(app::theme() == Theme::projector ? 1 : 0);
    }
    // The misfits travel only when their list has changed.
    static std::string misfitsshown = "-";
    std::string misfits;
    for (const Misfit &m : app::misfits()) {
        misfits += m.text + "\n";
    }
    const bool changed = misfits != misfitsshown;
    if (changed) {
        misfitsshown = misfits;
    }
    publish(static_cast<double>(loop_.stats().iterations), static_cast<double>(timecontrol.steps()),
            static_cast<double>(loop_.stats().frames), now() - t, app::panelfocus,
            changed ? misfits.c_str() : nullptr);
    static unsigned long long spotspublished = 0;
    if (const ControlSpots &spots = controlspots(); spots.revision != spotspublished) {
        spotspublished = spots.revision;
        const float width = ImGui::GetIO().DisplaySize.x;
        for (std::size_t i = 0; i < spots.at.size(); ++i) {
            const ControlSpot &c = spots.at[i];
            publishcontrol(app::panelcontrols[i].id, c.shown ? 1 : 0, c.x, c.y, width);
        }
    }
    page::update(*this);
    static float barabove = -1.0F;
    if (legendtop() != barabove) {
        barabove = legendtop();
        placepagebar(barabove);
    }
}

void runloop(Display &display, double (*rate)(), void (*step)()) {
    loop = Loop{&display, rate, step};
    if (projectorasked() != 0) {
        settheme(Theme::projector); // before the first frame
    }
    observemoment();
    std::string text(momentlength + 2, '\0');
    if (momentasked(text.data(), static_cast<int>(text.size())) == 0) {
        text.resize(text.find('\0'));
        if (const std::optional<Moment> m = parsemoment(text)) {
            replaymoment(*m);
        } else {
            showlinknotice(); // and the demo starts from the beginning
        }
    }
    page::start();
    // Animation frames (fps 0), and main() ends here, leaving the loop to run.
    emscripten_set_main_loop_arg(frame, &loop, 0, 1);
}

} // namespace app::display

// A moment past the limits of a link (moment.h) is not copied: its link
// would not be read.
void orbitalkick_copylink() {
    const std::string text = app::writemoment(app::currentmoment());
    if (app::parsemoment(text)) {
        app::display::copylink(text.c_str(), app::text(app::Text::linkcopied));
    } else {
        app::display::saylinktoolong(app::text(app::Text::linktoolong));
    }
}
