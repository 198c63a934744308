#include "app/display/web/pageaccess.h"
#include "app/display/web/pagetexts.h"

#include "app/texts/announcements.h"
#include "app/display/about.h"
#include "app/display/display.h"
#include "app/frame/frameview.h"
#include "app/teaching/kickpreview.h"
#include "app/controls/panelcontrols.h"
#include "app/controls/panelfocus.h"
#include "app/teaching/readout.h"
#include "app/scene/scene.h"
#include "app/texts/texts.h"
#include "app/time/timecontrol.h"
#include "app/controls/views.h"
#include "sim/bodies.h"
#include "sim/integrator.h"
#include "sim/orbit.h"

#include <array>
#include <emscripten.h>
#include <string>
#include <vector>

// What the page's controls call: a press queues the control's command, as
// a click on the drawn panel or a key does; focus tells the panel which of
// its controls to ring (-1: none).
extern "C" {

EMSCRIPTEN_KEEPALIVE void orbitalkick_presscontrol(int index) {
    if (index >= 0) {
        app::presscontrol(static_cast<std::size_t>(index));
    }
}

// A press of the page's language `index` (texts.h's list), queued as the
// drawn panel's is.
EMSCRIPTEN_KEEPALIVE void orbitalkick_setlanguage(int index) {
    if (index >= 0 && static_cast<std::size_t>(index) < app::languages.size() &&
        app::languages[static_cast<std::size_t>(index)].offered) {
        app::queuecontrol({app::ControlKind::setlanguage, app::Speed::full,
                           app::languages[static_cast<std::size_t>(index)].id});
    }
}

EMSCRIPTEN_KEEPALIVE void orbitalkick_openabout() {
    app::display::openabout();
}

EMSCRIPTEN_KEEPALIVE void orbitalkick_focuscontrol(int index) {
    app::panelfocus =
        index >= 0 && static_cast<std::size_t>(index) < app::panelcontrols.size() ? index : -1;
}

} // extern "C"

namespace app::display::page {

namespace {

// clang-format off
// The landmark's region of controls, the readout's table and the live
// region, after the canvas in <main>; kept in Module.pageaccess.
EM_JS(void, makepage, (const char *tools, const char *speed, const char *readout), {
    var main = document.querySelector('main') || document.body;
    var make = function (tag, attributes) {
        var e = document.createElement(tag);
        for (var name in attributes) e.setAttribute(name, attributes[name]);
        return e;
    };
    var p = Module['pageaccess'] = { controls: [], group: null, speedname: UTF8ToString(speed) };
    p.tools = make('section', { 'aria-label': UTF8ToString(tools), 'class': 'visually-hidden' });
    p.table = make('table', { 'class': 'visually-hidden' });
    var caption = make('caption', {});
    caption.textContent = UTF8ToString(readout);
    p.table.appendChild(caption);
    p.body = make('tbody', {});
    p.table.appendChild(p.body);
    p.status = make('div', { 'role': 'status', 'class': 'visually-hidden' });
    var message = document.getElementById('message');
    [p.tools, p.table, p.status].forEach(function (e) { main.insertBefore(e, message); });
});

// One control of the table: its index, id, name and role (ControlRole:
// 0 button, 1 toggle, 2 radio, 3 check box). Each is a <button>, so Enter
// and Space press it; the speeds stand in one radio group.
EM_JS(void, addcontrol, (int index, const char *id, const char *name, int role), {
    var p = Module['pageaccess'];
    var b = document.createElement('button');
    b.type = 'button';
    b.textContent = UTF8ToString(name);
    b.setAttribute('data-control', UTF8ToString(id));
    var parent = p.tools;
    if (role == 1) {
        b.setAttribute('aria-pressed', 'false');
        b.stateattribute = 'aria-pressed';
    } else if (role == 2 || role == 3) {
        b.setAttribute('role', role == 2 ? 'radio' : 'checkbox');
        b.setAttribute('aria-checked', 'false');
        b.stateattribute = 'aria-checked';
    }
    if (role == 2) {
        if (!p.group) {
            p.group = document.createElement('div');
            p.group.setAttribute('role', 'radiogroup');
            p.group.setAttribute('aria-label', p.speedname);
            p.tools.appendChild(p.group);
        }
        parent = p.group;
    }
    b.addEventListener('click', function () { Module['_orbitalkick_presscontrol'](index); });
    b.addEventListener('focus', function () { Module['_orbitalkick_focuscontrol'](index); });
    b.addEventListener('blur', function () { Module['_orbitalkick_focuscontrol'](-1); });
    parent.appendChild(b);
    p.controls[index] = b;
});

// The names of the region, the speeds' group, the languages' group and the
// table, and of each control, in the current language.
EM_JS(void, renamepage, (const char *tools, const char *speed, const char *language,
                         const char *readout, const char *about), {
    var p = Module['pageaccess'];
    p.speedname = UTF8ToString(speed);
    p.tools.setAttribute('aria-label', UTF8ToString(tools));
    if (p.group) p.group.setAttribute('aria-label', p.speedname);
    if (p.languages) p.languages.setAttribute('aria-label', UTF8ToString(language));
    p.table.caption.textContent = UTF8ToString(readout);
    var aboutbutton = document.getElementById('aboutbutton');
    if (aboutbutton) aboutbutton.textContent = UTF8ToString(about);
});
EM_JS(void, renamecontrol, (int index, const char *name), {
    var b = Module['pageaccess'].controls[index];
    if (b) b.textContent = UTF8ToString(name);
});

// One language of the languages' radio group: its index in texts.h's list,
// its tag (the button's lang attribute, so it is read in its own language)
// and its name in that language.
EM_JS(void, addlanguage, (int index, const char *tag, const char *name), {
    var p = Module['pageaccess'];
    if (!p.languages) {
        p.languages = document.createElement('div');
        p.languages.setAttribute('role', 'radiogroup');
        p.tools.appendChild(p.languages);
        p.languagebuttons = [];
    }
    var b = document.createElement('button');
    b.type = 'button';
    b.textContent = UTF8ToString(name);
    b.setAttribute('lang', UTF8ToString(tag));
    b.setAttribute('role', 'radio');
    b.setAttribute('aria-checked', 'false');
    b.setAttribute('data-control', 'language-' + UTF8ToString(tag));
    b.languageindex = index;
    b.addEventListener('click', function () { Module['_orbitalkick_setlanguage'](index); });
    p.languages.appendChild(b);
    p.languagebuttons.push(b);
});

// The language shown: its button checked, the others not.
EM_JS(void, setlanguagestate, (int index), {
    (Module['pageaccess'].languagebuttons || []).forEach(function (b) {
        b.setAttribute('aria-checked', b.languageindex == index ? 'true' : 'false');
    });
});

// The About entry after the table's controls: it opens the page's dialog.
EM_JS(void, addabout, (const char *name), {
    var b = document.createElement('button');
    b.type = 'button';
    b.textContent = UTF8ToString(name);
    b.id = 'aboutbutton';
    b.addEventListener('click', function () { Module['_orbitalkick_openabout'](); });
    Module['pageaccess'].tools.appendChild(b);
});

// The controls' states: bit i is control i's (pressed or checked).
EM_JS(void, setstates, (int bits), {
    Module['pageaccess'].controls.forEach(function (b, i) {
        if (b.stateattribute) b.setAttribute(b.stateattribute, (bits >> i) & 1 ? 'true' : 'false');
    });
});

// The readout's lines, "label\tvalue" separated by newlines.
EM_JS(void, setreadout, (const char *text), {
    var p = Module['pageaccess'];
    var lines = UTF8ToString(text).split('\n');
    while (p.body.rows.length > lines.length) p.body.deleteRow(-1);
    lines.forEach(function (line, i) {
        var row = p.body.rows[i];
        if (!row) {
            row = p.body.insertRow(-1);
            var th = document.createElement('th');
            th.setAttribute('scope', 'row');
            row.appendChild(th);
            row.insertCell(-1);
        }
        var cells = line.split('\t');
        if (row.cells[0].textContent !== cells[0]) row.cells[0].textContent = cells[0];
        if (row.cells[1].textContent !== cells[1]) row.cells[1].textContent = cells[1];
    });
});

// A message for the live region. The same words as the last get a no-break
// space more, so the region changes and they are read again.
EM_JS(void, say, (const char *text), {
    var status = Module['pageaccess'].status;
    var words = UTF8ToString(text);
    status.textContent = status.textContent === words ? words + '\u00a0' : words;
});
// clang-format on

// The state the announcements compare, as it stands.
AnnounceState current() {
    AnnounceState s;
    s.tally = lesson.tally;
    s.paused = timecontrol.paused();
    s.speed = timecontrol.speed();
    s.frozen = sim::isfrozen();
    s.orbit = sim::orbitelements(sim::m2, sim::m3);
    s.escaping = !s.frozen && sim::escaping(s.orbit);
    return s;
}

bool samelines(const std::vector<ReadoutLine> &a, const std::vector<ReadoutLine> &b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].label != b[i].label || a[i].value != b[i].value) {
            return false;
        }
    }
    return true;
}

constexpr double tableinterval = 1.0; // seconds

struct Page {
    bool started = false;
    int states = -1; // as the page shows them; -1 not yet
    std::vector<ReadoutLine> table;
    double nexttable = 0.0;
    AnnounceState last;
    AnnouncementQueue queue;
    int language = -1; // as the page's words show it; -1 not yet
};
Page page;

} // namespace

void start() {
    static_assert(panelcontrols.size() < 31, "the states travel as the bits of an int");
    makepage(text(Text::toolstitle), text(Text::speedrow), text(Text::readouttitle));
    for (std::size_t i = 0; i < panelcontrols.size(); ++i) {
        const PanelControl &c = panelcontrols[i];
        addcontrol(static_cast<int>(i), c.id, text(c.name), static_cast<int>(c.role));
    }
    for (std::size_t i = 0; i < languages.size(); ++i) {
        if (languages[i].offered) {
            addlanguage(static_cast<int>(i), languages[i].tag, languages[i].name);
        }
    }
    addabout(text(Text::about));
    page.last = current();
    page.started = true;
}

void update(const Display &display) {
    if (!page.started) {
        return;
    }
    // The controls' states, as the drawn panel shows them (no previews'
    // orbits needed for that).
    std::array<KickPreviewPath, 4> noorbits;
    const FrameView frame = takeframe(0, 0, false, noorbits);
    int states = 0;
    for (std::size_t i = 0; i < panelcontrols.size(); ++i) {
        if (controlon(frame, panelcontrols[i])) {
            states |= 1 << i;
        }
    }
    if (states != page.states) {
        setstates(states);
        page.states = states;
    }
    // A new language: every name, and the table and the page's words at once.
    if (const int shown = static_cast<int>(language()); shown != page.language) {
        page.language = shown;
        renamepage(text(Text::toolstitle), text(Text::speedrow), text(Text::language),
                   text(Text::readouttitle), text(Text::about));
        for (std::size_t i = 0; i < panelcontrols.size(); ++i) {
            renamecontrol(static_cast<int>(i), text(panelcontrols[i].name));
        }
        setlanguagestate(shown);
        showtexts();
        page.nexttable = 0.0;
    }

    const double t = display.now();
    if (t >= page.nexttable) {
        page.nexttable = t + tableinterval;
        const std::vector<ReadoutLine> &lines = display.readout().lines;
        if (!lines.empty() && !samelines(lines, page.table)) {
            std::string text;
            for (const ReadoutLine &l : lines) {
                text += (text.empty() ? "" : "\n") + l.label + "\t" + l.value;
            }
            setreadout(text.c_str());
            page.table = lines;
        }
    }

    AnnounceState now = current();
    page.queue.add(announce(page.last, now), t);
    page.last = std::move(now);
    if (const std::string text = page.queue.take(t); !text.empty()) {
        say(text.c_str());
    }
}

} // namespace app::display::page
