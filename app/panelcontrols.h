// The teaching tools' controls, in the panel's order: one table that the
// drawn panel, keyboard focus and (in the browser) the page's own controls
// for keyboards and screen readers all read. Pressing a control, however it
// is pressed, queues its command (commands.h).
#pragma once

#include "commands.h"
#include "keys.h"
#include "texts.h"

#include <array>
#include <cstddef>

namespace app {

// How a control behaves, as a screen reader names it.
enum class ControlRole {
    button,   // does its command once
    toggle,   // a button that stays pressed (Pause)
    radio,    // one of the speeds
    checkbox, // on or off
};

struct PanelControl {
    const char *id; // short and unique: "up", "pause", "speed-1/4"...
    Text name;      // what it does, with its key where it has one
    ControlRole role;
    const char *key;   // the key-down event it gives, or null
    Control control{}; // otherwise, the control it queues
};

inline constexpr std::array<PanelControl, 17> panelcontrols{{
    {"up", Text::controlup, ControlRole::button, kicks[0].key},
    {"down", Text::controldown, ControlRole::button, kicks[1].key},
    {"left", Text::controlleft, ControlRole::button, kicks[2].key},
    {"right", Text::controlright, ControlRole::button, kicks[3].key},
    {"reset", Text::controlreset, ControlRole::button, resetkey},
    {"whole", Text::wholeorbit, ControlRole::button, nullptr, {ControlKind::wholeorbit}},
    {"pause", Text::pause, ControlRole::toggle, nullptr, {ControlKind::togglepause}},
    {"step", Text::controlstep, ControlRole::button, nullptr, {ControlKind::step}},
    {"speed-1/16",
     Text::sixteenthspeed,
     ControlRole::radio,
     nullptr,
     {ControlKind::setspeed, Speed::sixteenth}},
    {"speed-1/4",
     Text::quarterspeed,
     ControlRole::radio,
     nullptr,
     {ControlKind::setspeed, Speed::quarter}},
    {"speed-1", Text::fullspeed, ControlRole::radio, nullptr, {ControlKind::setspeed, Speed::full}},
    {"speed-4",
     Text::fourtimesspeed,
     ControlRole::radio,
     nullptr,
     {ControlKind::setspeed, Speed::times4}},
    {"speed-16",
     Text::sixteentimesspeed,
     ControlRole::radio,
     nullptr,
     {ControlKind::setspeed, Speed::times16}},
    {"preview", Text::previewkicks, ControlRole::checkbox, nullptr, {ControlKind::togglepreview}},
    {"projector", Text::projectortheme, ControlRole::checkbox, nullptr, {ControlKind::toggletheme}},
    {"vectors", Text::vectors, ControlRole::checkbox, nullptr, {ControlKind::togglevectors}},
    {"energy", Text::energyview, ControlRole::checkbox, nullptr, {ControlKind::toggleenergy}},
}};

// The About entry, at the foot of the panel and among the page's controls:
// its button (Text::about), its title (Text::abouttitle), the line with the
// version (%s; the program's name and its number, the same in every
// language), what the licences say (Text::aboutlicence; the licences'
// own texts stay as they are written) and its Close (Text::aboutclose).
inline constexpr const char *aboutversion = "orbital-kick %s";

// Queues the command of control `index` of the table; any other index
// does nothing.
inline void presscontrol(std::size_t index) {
    if (index >= panelcontrols.size()) {
        return;
    }
    const PanelControl &c = panelcontrols[index];
    if (c.key != nullptr) {
        queuecommand(c.key);
    } else {
        queuecontrol(c.control);
    }
}

} // namespace app
