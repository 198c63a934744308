// On-screen commands. Every control of the teaching tools, wherever it is
// pressed (a drawn button, or in the browser a page control), only queues
// its command; the pacing call carries the queue out together with the
// keyboard's keys. The five command buttons give the same named key-down
// events as their keys, so a button goes through keyInput exactly as its
// key does; the time controls, the previews' switch, the theme's and the
// views' act on the time controls, the previews, the theme and the views.
#pragma once

#include "keys.h"
#include "timecontrol.h"

#include <array>
#include <string>
#include <vector>

namespace app {

struct Command {
    const char *key;      // the key-down event's name
    const char *keylabel; // the key as the user knows it
    const char *action;   // as the program names it
    Text name;            // as the user reads it
};

// The four kicks, then reset.
inline constexpr std::array<Command, kicks.size() + 1> commands = [] {
    std::array<Command, kicks.size() + 1> out{};
    for (std::size_t i = 0; i < kicks.size(); ++i) {
        out[i] = {kicks[i].key, kicks[i].keylabel, kicks[i].action, kicks[i].name};
    }
    out[kicks.size()] = {resetkey, resetlabel, resetaction, resetname};
    return out;
}();

// The teaching tools' other controls.
enum class ControlKind {
    togglepause,   // Pause, or Resume while time stands still
    step,          // exactly one more step, stopping time first
    setspeed,      // one of the speeds
    togglepreview, // the kick previews on or off
    toggletheme,   // the projector theme on or off
    togglevectors, // the vectors' view on or off (views.h)
    toggleenergy,  // the energy bars on or off (views.h)
    wholeorbit,    // zooms the view to hold the whole predicted orbit
    setlanguage,   // the language every text is shown in (texts.h)
};
struct Control {
    ControlKind kind;
    Speed speed = Speed::full;        // for setspeed
    Language language = Language::en; // for setlanguage
    bool operator==(const Control &) const = default;
};

// How many commands may wait at once; further ones are dropped.
inline constexpr std::size_t maxpendingcommands = 64;

// Queues a command by its key name, or a control.
void queuecommand(const std::string &key);
void queuecontrol(Control control);
std::size_t pendingcommands();
void clearcommands();

// Inside the pacing call: carries out the queued commands in the order
// they came, then hands `keys` (the keyboard's key-down events) one after
// another to the scene's key handler, and empties the queue.
void dispatchkeys(const std::vector<std::string> &keys);

} // namespace app
