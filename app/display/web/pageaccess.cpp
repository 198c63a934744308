#include "app/display/web/pageaccess.h"
#include "app/display/web/pagetexts.h"
#include "app/display/web/tellpage.h"

#include "app/controls/locks.h"
#include "app/controls/panelfocus.h"
#include "app/display/display.h"
#include "app/frame/announcements.h"
#include "app/frame/describe.h"
#include "app/frame/frameview.h"
#include "app/play/commands.h"
#include "app/teaching/readout.h"
#include "app/texts/texts.h"

#include <array>
#include <emscripten.h>
#include <optional>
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
EM_JS(void, makepage, (const char *tools, const char *readout), {
    var main = document.querySelector('main') || document.body;
    var make = function (tag, attributes) {
        var e = document.createElement(tag);
        for (var name in attributes) e.setAttribute(name, attributes[name]);
        return e;
    };
    var p = Module['pageaccess'] = { controls: [], groups: {} };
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

// One control of the table: its index, id, name, role (ControlRole: 0
// button, 1 toggle, 2 radio, 3 check box) and group (PanelGroup), and for a
// language its tag (the button's lang attribute, so it is read in its own
// language). Each is a <button>, so Enter and Space press it; the speeds
// and the languages each stand in a radio group.
EM_JS(void, addcontrol, (int index, const char *id, const char *name, int role, int group,
                         const char *tag), {
    var p = Module['pageaccess'];
    var b = document.createElement('button');
    b.type = 'button';
    b.textContent = UTF8ToString(name);
    var language = UTF8ToString(tag);
    b.setAttribute('data-control', language ? 'language-' + UTF8ToString(id) : UTF8ToString(id));
    if (language) b.setAttribute('lang', language);
    if (UTF8ToString(id) === 'about') b.id = 'aboutbutton';
    if (role == 1) {
        b.setAttribute('aria-pressed', 'false');
        b.stateattribute = 'aria-pressed';
    } else if (role == 2 || role == 3) {
        b.setAttribute('role', role == 2 ? 'radio' : 'checkbox');
        b.setAttribute('aria-checked', 'false');
        b.stateattribute = 'aria-checked';
    }
    var parent = p.tools;
    if (role == 2) {
        // One radio group a group of the table, named by renamepage.
        parent = p.groups[group];
        if (!parent) {
            parent = p.groups[group] = document.createElement('div');
            parent.setAttribute('role', 'radiogroup');
            p.tools.appendChild(parent);
        }
    }
    b.addEventListener('click', function () { Module['_orbitalkick_presscontrol'](index); });
    b.addEventListener('focus', function () { Module['_orbitalkick_focuscontrol'](index); });
    b.addEventListener('blur', function () { Module['_orbitalkick_focuscontrol'](-1); });
    parent.appendChild(b);
    p.controls[index] = b;
});

// The names of the region, of the radio group of table group `speeds` and
// of `languages`, and of the table, in the current language.
EM_JS(void, renamepage, (const char *tools, int speeds, const char *speed, int languages,
                         const char *language, const char *readout), {
    var p = Module['pageaccess'];
    p.tools.setAttribute('aria-label', UTF8ToString(tools));
    if (p.groups[speeds]) p.groups[speeds].setAttribute('aria-label', UTF8ToString(speed));
    if (p.groups[languages]) p.groups[languages].setAttribute('aria-label', UTF8ToString(language));
    p.table.caption.textContent = UTF8ToString(readout);
});
EM_JS(void, renamecontrol, (int index, const char *name), {
    var b = Module['pageaccess'].controls[index];
    if (b) b.textContent = UTF8ToString(name);
});

// The controls' states: character i is control i's, "1" pressed or checked.
EM_JS(void, setstates, (const char *states), {
    var on = UTF8ToString(states);
    Module['pageaccess'].controls.forEach(function (b, i) {
        if (b.stateattribute) b.setAttribute(b.stateattribute, on[i] === '1' ? 'true' : 'false');
    });
});

// The screen summary, after the table: a heading and its words for each
// part, read with the reader's usual keys. `parts` holds "heading\ttext"
// lines; a part changes only where its words have.
EM_JS(void, setsummary, (const char *title, const char *parts), {
    var p = Module['pageaccess'];
    if (!p.summary) {
        p.summary = document.createElement('section');
        p.summary.className = 'visually-hidden';
        p.summary.id = 'summary';
        p.summaryheading = document.createElement('h2');
        p.summaryheading.id = 'summary-title';
        p.summary.setAttribute('aria-labelledby', 'summary-title');
        p.summary.appendChild(p.summaryheading);
        p.table.parentNode.insertBefore(p.summary, p.table.nextSibling);
    }
    p.summaryheading.textContent = UTF8ToString(title);
    UTF8ToString(parts).split('\n').forEach(function (line, i) {
        var cells = line.split('\t');
        var h = p.summary.querySelectorAll('h3')[i], text = p.summary.querySelectorAll('p')[i];
        if (!h) {
            h = p.summary.appendChild(document.createElement('h3'));
            text = p.summary.appendChild(document.createElement('p'));
        }
        if (h.textContent !== cells[0]) h.textContent = cells[0];
        if (text.textContent !== cells[1]) text.textContent = cells[1];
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

// clang-format on

constexpr double tableinterval = 1.0; // seconds

struct Page {
    bool started = false;
    std::string states; // as the page shows them; empty: not yet
    std::string table;  // the rows as the page shows them, "label\tvalue" lines
    double nexttable = 0.0;
    std::optional<FrameView> last; // the frame before, as it showed
    AnnouncementQueue queue;
    int language = -1; // as the page's words show it; -1 not yet
    std::string summary;
    unsigned long long describes = 0; // Describe's presses answered
};
Page page;

} // namespace

void start() {
    makepage(text(Text::toolstitle), text(Text::readouttitle));
    for (std::size_t i = 0; i < panelcontrols.size(); ++i) {
        const PanelControl &c = panelcontrols[i];
        if (locked(i)) {
            continue; // not offered at all
        }
        const char *tag =
            c.group == PanelGroup::languages ? languageinfo(c.control.language).tag : "";
        addcontrol(static_cast<int>(i), c.id, controlname(c), static_cast<int>(c.role),
                   static_cast<int>(c.group), tag);
    }
    page.describes = describerequests();
    page.started = true;
}

void update(const Display &display) {
    if (!page.started) {
        return;
    }
    const FrameView &frame = display.frame();
    if (frame.numbers == nullptr) {
        return; // no frame taken yet
    }
    // The controls' states, as the drawn panels show them.
    std::string states;
    for (const PanelControl &c : panelcontrols) {
        states += controlon(frame, c) ? '1' : '0';
    }
    if (states != page.states) {
        setstates(states.c_str());
        page.states = states;
        page.nexttable = 0.0; // Pause and Resume show in the steps/s at once
    }
    // A new language: every name, and the table and the page's words at once.
    if (const int shown = static_cast<int>(frame.language); shown != page.language) {
        page.language = shown;
        renamepage(text(Text::toolstitle), static_cast<int>(PanelGroup::speeds),
                   text(Text::speedrow), static_cast<int>(PanelGroup::languages),
                   text(Text::language), text(Text::readouttitle));
        for (std::size_t i = 0; i < panelcontrols.size(); ++i) {
            renamecontrol(static_cast<int>(i), controlname(panelcontrols[i]));
        }
        showtexts();
        page.nexttable = 0.0;
    }

    const double t = display.now();
    if (t >= page.nexttable) {
        page.nexttable = t + tableinterval;
        // The readout's lines, then the goal's rows while the goals are shown,
        // as the table shows them: set again only where they differ.
        std::string table;
        for (const auto *rows : {&frame.numbers->readout.lines, &frame.numbers->goal}) {
            for (const ReadoutLine &l : *rows) {
                table += (table.empty() ? "" : "\n") + l.label + "\t" + l.value;
            }
        }
        if (!table.empty() && table != page.table) {
            setreadout(table.c_str());
            page.table = std::move(table);
        }
        const ScreenSummary summary = summarise(frame);
        std::string parts;
        for (const auto &[heading, words] :
             {std::pair{Text::pagesummaryplay, &summary.playarea},
              std::pair{Text::pagesummarycontrols, &summary.controls},
              std::pair{Text::pagesummarydetails, &summary.details},
              std::pair{Text::pagesummaryhint, &summary.hint}}) {
            parts += (parts.empty() ? "" : "\n") + std::string(app::text(heading)) + "\t" + *words;
        }
        if (parts != page.summary) {
            setsummary(app::text(Text::pagesummary), parts.c_str());
            page.summary = parts;
        }
    }

    if (page.last) {
        page.queue.add(announce(*page.last, frame), t);
    }
    page.last = frame;
    if (const std::string words = page.queue.take(t); !words.empty()) {
        tellpage("say", words);
    }
    // Describe, pressed: said at once, after what was still waiting to be
    // said, so that neither hides the other.
    if (describerequests() != page.describes) {
        page.describes = describerequests();
        const std::string waiting = page.queue.flush();
        const std::string details = describe(frame);
        tellpage("say", waiting.empty() ? details : waiting + " " + details);
    }
}

} // namespace app::display::page
