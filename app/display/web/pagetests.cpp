#include "app/display/web/pagetests.h"

#include "app/display/display.h"
#include "app/display/layoutrecord.h"
#include "app/display/panel/panel.h"
#include "app/display/probe.h"
#include "app/frame/colourkey.h"
#include "app/play/momentplay.h"
#include "app/scene/scene.h"
#include "app/teaching/readout.h"
#include "app/texts/textfit.h"
#include "app/texts/texts.h"
#include "app/time/timecontrol.h"
#include "sim/bodies.h"

#include <cstdio>
#include <emscripten.h>
#include <imgui.h>
#include <string>

namespace app::display::page {

namespace {

// clang-format off
// Iterations, integration steps and frames so far, the page's clock
// (seconds) at which they were counted (the start of this animation frame:
// `lag` seconds ago, before the drawing), and when the first frame was
// drawn (milliseconds since navigation); the seconds the pacer dropped in
// stalls (Pacer::dropped) and how far behind its deadline the loop is
// (LoopStats::behind); the control that has the page's
// focus (panelfocus.h); the program's memory in bytes; the sound's record
// (web/sound.cpp: its dropouts and how far ahead it is made), once it
// plays. With them, when their list has changed (else
// null): the texts that did not fit their room (textfit.h), one a line.
EM_JS(void, publish, (double iterations, double steps, double frames, double lag, double dropped,
                      double behind, int focus, const char *misfits), {
    var s = window.orbitalkick || (window.orbitalkick = {});
    s.iterations = iterations;
    s.steps = steps;
    s.frames = frames;
    s.time = performance.now() / 1000 - lag;
    s.dropped = dropped;
    s.behind = behind;
    s.panelfocus = focus;
    s.memory = HEAP8.length;
    if (Module['sound'] && Module['sound'].record.path) s.sound = Module['sound'].record;
    if (misfits) s.misfits = UTF8ToString(misfits).split("\n").filter(function (t) { return t; });
    if (s.firstframe === undefined) {
        s.firstframe = performance.now();
        (s.record || (s.record = [])).push("first frame");
    }
});
EM_JS(void, noted, (const char *event), {
    var s = window.orbitalkick || (window.orbitalkick = {});
    (s.record || (s.record = [])).push(UTF8ToString(event));
});
// Where the control `id` stands, in the page's CSS pixels (from the
// panels' window coordinates, of which the canvas holds `width`): its
// centre in `controls` and its rectangle (left, top, right, bottom) in
// `rects`; or that it is not shown.
EM_JS(void, publishcontrol, (const char *id, int shown, double x, double y, double x0, double y0,
                             double x1, double y1, double width), {
    var s = window.orbitalkick || (window.orbitalkick = {});
    var controls = s.controls || (s.controls = {});
    var rects = s.rects || (s.rects = {});
    var canvas = Module["canvas"];
    var name = UTF8ToString(id);
    if (!shown || !canvas || !(width > 0)) {
        delete controls[name];
        delete rects[name];
        return;
    }
    var box = canvas.getBoundingClientRect();
    var k = box.width / width;
    controls[name] = [Math.round(box.left + x * k), Math.round(box.top + y * k)];
    rects[name] = [box.left + x0 * k, box.top + y0 * k, box.left + x1 * k, box.top + y1 * k];
});
// What of the teaching tools' panel shows, in CSS pixels likewise: the
// rectangle its content shows in (left, top, right, bottom; empty while
// folded), how far it is scrolled of how far it can be, and its text's
// line height.
EM_JS(void, publishtools, (double x0, double y0, double x1, double y1, double scroll,
                           double scrollmax, double line, double width), {
    var s = window.orbitalkick || (window.orbitalkick = {});
    var canvas = Module["canvas"];
    if (!canvas || !(width > 0)) return;
    var box = canvas.getBoundingClientRect();
    var k = box.width / width;
    s.tools = { rect: [box.left + x0 * k, box.top + y0 * k, box.left + x1 * k, box.top + y1 * k],
                scroll: scroll * k, scrollmax: scrollmax * k, line: line * k };
});
// What the last frame drew where (layoutrecord.h), in the page's CSS
// pixels like the controls' spots: every rectangle, point and radius
// mapped from the panels' window coordinates, of which the canvas holds
// `width`.
EM_JS(void, publishlayout, (const char *record), {
    var s = window.orbitalkick || (window.orbitalkick = {});
    var canvas = Module["canvas"];
    var r = JSON.parse(UTF8ToString(record));
    if (!canvas || !(r.width > 0)) return;
    var box = canvas.getBoundingClientRect();
    var k = box.width / r.width;
    var point = function (p) {
        var q = [box.left + p[0] * k, box.top + p[1] * k];
        if (p.length === 3) q.push(p[2] * k);
        return q;
    };
    var rect = function (a) {
        return [box.left + a[0] * k, box.top + a[1] * k, box.left + a[2] * k, box.top + a[3] * k];
    };
    var named = function (a) { return { name: a.name, rect: rect(a.rect) }; };
    s.layout = { width: r.width * k, height: r.height * k, free: rect(r.free), panels: r.panels.map(named),
                 labels: r.labels.map(named), bodies: r.bodies.map(function (b) { return { name: b.name, at: point(b.at) }; }), orbit: r.orbit.map(point),
                 arrow: r.arrow.map(point), goals: r.goals.map(point),
                 focus: r.focus ? named({ name: r.focus.id, rect: r.focus.rect }) : null,
                 misfits: r.misfits, frames: s.frames };
});
// The view's range (camera.h): smaller is closer; and the direction it
// looks in, which a turn of the view changes.
EM_JS(void, publishview, (double range, double x, double y, double z), {
    var s = window.orbitalkick || (window.orbitalkick = {});
    s.range = range;
    s.forward = [x, y, z];
});
// The picture's help as drawn: whether its words are a touch screen's,
// the legend's text (empty while folded), the colour key's entries, one a
// line (empty while folded), and Describe's plate (empty while none shows).
EM_JS(void, publishhelp, (int touch, const char *legend, const char *key, const char *plate), {
    var s = window.orbitalkick || (window.orbitalkick = {});
    s.help = { touch: !!touch, legend: UTF8ToString(legend), key: UTF8ToString(key),
               plate: UTF8ToString(plate) };
});
// The bodies' state to the last bit (each number written so that it reads
// back the same double) and the steps since the reset: a moment replayed
// from a link must reach the same.
EM_JS(void, publishstate, (const char *state), {
    var s = window.orbitalkick || (window.orbitalkick = {});
    s.state = UTF8ToString(state);
});
// clang-format on

std::string bodystate() {
    std::string out = std::to_string(currentmoment().step);
    char number[32];
    for (const sim::Body *b : {&sim::m2, &sim::m3}) {
        for (const double v : {b->pos.x, b->pos.y, b->pos.z, b->vel.x, b->vel.y, b->vel.z}) {
            std::snprintf(number, sizeof number, " %.17g", v);
            out += number;
        }
    }
    return out;
}

} // namespace

void note(const char *event) {
    if (probing()) {
        noted(event);
    }
}

void publishfortests(const Display &display, double lag) {
    if (!probing()) {
        return;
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
    publish(static_cast<double>(display.stats().iterations),
            static_cast<double>(timecontrol.steps()), static_cast<double>(display.stats().frames),
            lag, display.stats().dropped, display.stats().behind, display.frame().panelfocus,
            changed ? misfits.c_str() : nullptr);
    publishstate(bodystate().c_str());
    static unsigned long long spotspublished = 0;
    if (const ControlSpots &spots = controlspots(); spots.revision != spotspublished) {
        spotspublished = spots.revision;
        const float width = ImGui::GetIO().DisplaySize.x;
        for (std::size_t i = 0; i < spots.at.size(); ++i) {
            const ControlSpot &c = spots.at[i];
            const PanelControl &row = panelcontrols[i];
            const std::string id =
                (row.group == PanelGroup::languages ? "language-" : "") + std::string(row.id);
            publishcontrol(id.c_str(), c.shown ? 1 : 0, c.x, c.y, c.x0, c.y0, c.x1, c.y1, width);
        }
        const ToolsView &t = spots.tools;
        publishtools(t.x0, t.y0, t.x1, t.y1, t.scroll, t.scrollmax, t.line, width);
    }
    const glm::dvec3 forward = scene.camera.forward();
    publishview(scene.camera.range(), forward.x, forward.y, forward.z);
    const FrameView &frame = display.frame();
    std::string key;
    if (frame.help.key) {
        for (const KeyEntry &e : colourkey(frame)) {
            key += std::string(text(e.name)) + "\n";
        }
    }
    const std::string help = std::to_string(frame.touch) +
                             (frame.help.legend ? legend(frame.touch) : "") + "\t" + key + "\t" +
                             frame.describeplate;
    static std::string helpshown;
    if (help != helpshown) {
        helpshown = help;
        publishhelp(frame.touch ? 1 : 0, frame.help.legend ? legend(frame.touch).c_str() : "",
                    key.c_str(), frame.describeplate.c_str());
    }
    // Worked out again only when the frame's picture may have changed.
    static std::string layoutpublished;
    if (std::string record = layoutrecord(display.frame()); record != layoutpublished) {
        layoutpublished = std::move(record);
        publishlayout(layoutpublished.c_str());
    }
}

} // namespace app::display::page
