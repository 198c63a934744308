// Every control of the demo, in the panel's order: one table that the
// drawn panels, the keyboard's Tab ring, the page's own controls for
// keyboards and screen readers, the announcements and the moments' links
// all read. Pressing a control, however it is pressed, queues its command
// (commandqueue.h). The views' check boxes are their rows of viewrows.h,
// each followed by the controls that go with it (besideboxes).
#pragma once

#include "app/controls/keys.h"
#include "app/scene/viewrows.h"
#include "app/texts/texts.h"
#include "app/time/timecontrol.h"

#include <array>
#include <cstddef>

namespace app {

// How a control behaves, as a screen reader names it.
enum class ControlRole {
    button,   // does its command once
    toggle,   // a button that stays pressed (Pause)
    radio,    // one of a group: the speeds, the languages
    checkbox, // on or off
};

// Where the drawn panels show a control.
enum class PanelGroup {
    commands,  // the kicks, the reset and Whole orbit, two to a row
    time,      // Pause and Step side by side
    speeds,    // one row under its name
    views,     // the check boxes
    about,     // at the foot of the teaching tools
    languages, // one row under the readout
    // Sound.
    sound,  // the volume and Hear previews, under the check boxes
    camera, // turning and zooming the view, three to a row under the views
    help,   // the picture's colour key and legend folded, under the languages
};

// What a control does.
enum class ControlKind {
    key,         // gives its key-down event, exactly as the key does
    togglepause, // Pause, or Resume while time stands still
    step,        // exactly one more step, stopping time first
    setspeed,    // one of the speeds
    toggleview,  // a view on or off (views.h, viewrows.h)
    wholeorbit,  // zooms the view to hold the whole predicted orbit
    about,       // opens the About entry
    setlanguage, // the language every text is shown in (texts.h)
    // Goals.
    nextgoal, // the next of the built-in goals, from its start
    // Sound.
    softer,       // the volume one step down (scene/sound.h)
    louder,       // the volume one step up
    hearpreviews, // the previews' four orbits as four tones
    // Describe, and the view turned and zoomed as a drag or the wheel does.
    describe, // says where the body is and what the picture shows
    turnleft,
    turnright,
    turnup,
    turndown,
    zoomin,
    zoomout,
    // The picture's help folded or unfolded (scene/helpshown.h).
    togglekey,    // the colour key of the picture's lines
    togglelegend, // the legend of the controls along the bottom edge
};

// A command as it is queued: the control's kind with what it needs.
struct Control {
    ControlKind kind = ControlKind::key;
    const char *key = nullptr; // for key: "up", "1"...
    Speed speed = Speed::full;
    View view = View::previews;
    Language language = Language::en;
    bool operator==(const Control &) const = default;
};

struct PanelControl {
    const char *id; // short and unique: "up", "pause", "speed-1/4", "de"...
    Text name;      // what it does, with its key where it has one
    ControlRole role;
    PanelGroup group;
    Control control;
    // A key's button shows the key over what it does ("Up" over
    // "prograde").
    const char *keylabel = nullptr;
    Text keyname = Text::reset;
    // A button of the view's shows only this symbol ("<", "+").
    const char *symbol = nullptr;
};

namespace controlrows {

constexpr PanelControl kick(const char *id, Text name, const Kick &k) {
    return {id,         name,  ControlRole::button, PanelGroup::commands, {ControlKind::key, k.key},
            k.keylabel, k.name};
}
constexpr PanelControl speed(const char *id, Text name, Speed s) {
    return {id, name, ControlRole::radio, PanelGroup::speeds, {ControlKind::setspeed, nullptr, s}};
}
constexpr PanelControl camera(const char *id, Text name, ControlKind kind, const char *label) {
    return {id, name, ControlRole::button, PanelGroup::camera, {kind}, nullptr, Text::reset, label};
}
// A view's check box, named as its row.
constexpr PanelControl viewbox(const ViewRow &r) {
    return {r.name,
            r.label,
            ControlRole::checkbox,
            PanelGroup::views,
            {ControlKind::toggleview, nullptr, Speed::full, r.view}};
}

// The rows before the views' check boxes.
inline constexpr std::array beforeviews{
    kick("up", Text::controlup, kicks[0]),
    kick("down", Text::controldown, kicks[1]),
    kick("left", Text::controlleft, kicks[2]),
    kick("right", Text::controlright, kicks[3]),
    PanelControl{"reset",
                 Text::controlreset,
                 ControlRole::button,
                 PanelGroup::commands,
                 {ControlKind::key, resetkey},
                 resetlabel,
                 resetname},
    PanelControl{"whole",
                 Text::wholeorbit,
                 ControlRole::button,
                 PanelGroup::commands,
                 {ControlKind::wholeorbit}},
    // Describe.
    PanelControl{"describe",
                 Text::describe,
                 ControlRole::button,
                 PanelGroup::commands,
                 {ControlKind::describe}},
    PanelControl{
        "pause", Text::pause, ControlRole::toggle, PanelGroup::time, {ControlKind::togglepause}},
    PanelControl{
        "step", Text::controlstep, ControlRole::button, PanelGroup::time, {ControlKind::step}},
    speed("speed-1/16", Text::sixteenthspeed, Speed::sixteenth),
    speed("speed-1/4", Text::quarterspeed, Speed::quarter),
    speed("speed-1", Text::fullspeed, Speed::full),
    speed("speed-4", Text::fourtimesspeed, Speed::times4),
    speed("speed-16", Text::sixteentimesspeed, Speed::times16),
};

// A control that follows a view's check box in the table.
struct BesideBox {
    View view;
    PanelControl control;
};

// Those following the views' boxes, in the table's order after each box.
inline constexpr std::array besideboxes{
    // Goals: the next goal, beside the goals' box.
    BesideBox{View::goals, PanelControl{"nextgoal",
                                        Text::nextgoal,
                                        ControlRole::button,
                                        PanelGroup::views,
                                        {ControlKind::nextgoal}}},
    // Sound: the volume and Hear previews, under the sound's box.
    BesideBox{
        View::sound,
        PanelControl{
            "softer", Text::softer, ControlRole::button, PanelGroup::sound, {ControlKind::softer}}},
    BesideBox{
        View::sound,
        PanelControl{
            "louder", Text::louder, ControlRole::button, PanelGroup::sound, {ControlKind::louder}}},
    BesideBox{View::sound, PanelControl{"hear-previews",
                                        Text::hearpreviews,
                                        ControlRole::button,
                                        PanelGroup::sound,
                                        {ControlKind::hearpreviews}}},
};

// The rows after them; the languages offered follow (texts.h).
inline constexpr std::array afterviews{
    // The view's buttons, for those who cannot drag: the same turns and
    // zooms as a drag or the wheel.
    camera("turn-left", Text::pageturnleft, ControlKind::turnleft, "<"),
    camera("turn-right", Text::pageturnright, ControlKind::turnright, ">"),
    camera("zoom-in", Text::pagezoomin, ControlKind::zoomin, "+"),
    camera("turn-up", Text::pageturnup, ControlKind::turnup, "^"),
    camera("turn-down", Text::pageturndown, ControlKind::turndown, "v"),
    camera("zoom-out", Text::pagezoomout, ControlKind::zoomout, "\xE2\x88\x92"),
    PanelControl{
        "about", Text::about, ControlRole::button, PanelGroup::about, {ControlKind::about}},
};

// The rows written out: those before, each view's check box and what goes
// with it, in viewrows' order, then those after.
inline constexpr auto written = [] {
    std::array<PanelControl,
               beforeviews.size() + viewrows.size() + besideboxes.size() + afterviews.size()>
        out{};
    std::size_t n = 0;
    for (const PanelControl &c : beforeviews) {
        out[n++] = c;
    }
    for (const ViewRow &r : viewrows) {
        out[n++] = viewbox(r);
        for (const BesideBox &b : besideboxes) {
            if (b.view == r.view) {
                out[n++] = b.control;
            }
        }
    }
    for (const PanelControl &c : afterviews) {
        out[n++] = c;
    }
    return out;
}();

// Whether every view has exactly one check box here.
constexpr bool everyviewcounted() {
    std::array<bool, viewcount> boxed{};
    std::size_t boxes = 0;
    for (const PanelControl &c : written) {
        if (c.control.kind == ControlKind::toggleview) {
            const auto v = static_cast<std::size_t>(c.control.view);
            if (v >= viewcount || boxed[v]) {
                return false;
            }
            boxed[v] = true;
            ++boxes;
        }
    }
    return boxes == viewcount;
}
static_assert(everyviewcounted(), "a view with two check boxes or none");

// The picture's help, its colour key and its legend, folded or not: after
// the languages, under whose row the readout's panel shows them.
inline constexpr std::array helprows{
    PanelControl{
        "key", Text::keyview, ControlRole::checkbox, PanelGroup::help, {ControlKind::togglekey}},
    PanelControl{"help",
                 Text::legendview,
                 ControlRole::checkbox,
                 PanelGroup::help,
                 {ControlKind::togglelegend}},
};

constexpr std::size_t offeredlanguages() {
    std::size_t n = 0;
    for (const LanguageInfo &l : languages) {
        n += l.offered ? 1 : 0;
    }
    return n;
}

} // namespace controlrows

// Every row: those written out, then one per language offered, named in
// its own language (`id` its code), then the picture's help.
inline constexpr auto panelcontrols = [] {
    std::array<PanelControl, controlrows::written.size() + controlrows::offeredlanguages() +
                                 controlrows::helprows.size()>
        out{};
    std::size_t n = 0;
    for (const PanelControl &c : controlrows::written) {
        out[n++] = c;
    }
    for (const LanguageInfo &l : languages) {
        if (l.offered) {
            out[n++] = {l.code,
                        Text::language,
                        ControlRole::radio,
                        PanelGroup::languages,
                        {ControlKind::setlanguage, nullptr, Speed::full, View::previews, l.id}};
        }
    }
    for (const PanelControl &c : controlrows::helprows) {
        out[n++] = c;
    }
    return out;
}();

// The version line of the About entry (%s: the program's number), the same
// in every language.
inline constexpr const char *aboutversion = "orbital-kick %s";

// What a control is called for the user: a language by its own name.
const char *controlname(const PanelControl &c);

// Queues the command of control `index` of the table; any other index
// does nothing.
void presscontrol(std::size_t index);

// The row that queues `control`, or null.
const PanelControl *findcontrol(const Control &control);

} // namespace app
