// The teaching tools' controls, in the panel's order: one table that the
// drawn panel, keyboard focus and (in the browser) the page's own controls
// for keyboards and screen readers all read. Pressing a control, however it
// is pressed, queues its command (commands.h).
#pragma once

#include "commands.h"
#include "keys.h"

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
    const char *id;   // short and unique: "up", "pause", "speed-1/4"...
    const char *name; // what it does, with its key where it has one
    ControlRole role;
    const char *key;   // the key-down event it gives, or null
    Control control{}; // otherwise, the control it queues
};

inline constexpr std::array<PanelControl, 17> panelcontrols{{
    {"up", "Prograde kick (Up)", ControlRole::button, kicks[0].key},
    {"down", "Retrograde kick (Down)", ControlRole::button, kicks[1].key},
    {"left", "Inward kick (Left)", ControlRole::button, kicks[2].key},
    {"right", "Outward kick (Right)", ControlRole::button, kicks[3].key},
    {"reset", "Reset to the start orbit (1)", ControlRole::button, resetkey},
    {"whole", "Whole orbit", ControlRole::button, nullptr, {ControlKind::wholeorbit}},
    {"pause", "Pause", ControlRole::toggle, nullptr, {ControlKind::togglepause}},
    {"step", "Step: one step of time", ControlRole::button, nullptr, {ControlKind::step}},
    {"speed-1/16",
     "Sixteenth speed",
     ControlRole::radio,
     nullptr,
     {ControlKind::setspeed, Speed::sixteenth}},
    {"speed-1/4",
     "Quarter speed",
     ControlRole::radio,
     nullptr,
     {ControlKind::setspeed, Speed::quarter}},
    {"speed-1", "Full speed", ControlRole::radio, nullptr, {ControlKind::setspeed, Speed::full}},
    {"speed-4",
     "Four times speed",
     ControlRole::radio,
     nullptr,
     {ControlKind::setspeed, Speed::times4}},
    {"speed-16",
     "Sixteen times speed",
     ControlRole::radio,
     nullptr,
     {ControlKind::setspeed, Speed::times16}},
    {"preview", "Preview kicks", ControlRole::checkbox, nullptr, {ControlKind::togglepreview}},
    {"projector", "Projector theme", ControlRole::checkbox, nullptr, {ControlKind::toggletheme}},
    {"vectors", "Vectors", ControlRole::checkbox, nullptr, {ControlKind::togglevectors}},
    {"energy", "Energy", ControlRole::checkbox, nullptr, {ControlKind::toggleenergy}},
}};

// The About entry, at the foot of the panel and among the page's controls:
// its button, the line with the version (%s), and what the licences say.
inline constexpr const char *aboutlabel = "About";
inline constexpr const char *abouttitle = "About orbital-kick";
inline constexpr const char *aboutversion = "orbital-kick %s";
inline constexpr const char *aboutlicence =
    "Free software under the MIT licence. It is made with the parts listed below, "
    "each under its own licence.";
inline constexpr const char *aboutclose = "Close";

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
