// The keyboard's way through the teaching tools' panel: Tab and Shift+Tab
// move the focus along panelcontrols.h's table, wrapping round, Space and
// Enter press the control that has it, Escape takes it away; a locked
// control (locks.h) is passed over. Nothing has
// the focus at start. Every other key, the arrows and "1" among them,
// leaves the focus as it is and keeps its own command.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace app {

// The names of the key-down events that move the focus or press.
inline constexpr const char *tabkey = "tab";
inline constexpr const char *shifttabkey = "shift+tab";
inline constexpr const char *spacekey = "space";
inline constexpr const char *enterkey = "enter";
inline constexpr const char *escapekey = "escape";

// What one key does to the focus.
struct FocusMove {
    int focus = -1; // the control with the focus after the key, -1 for none
    int press = -1; // the control the key presses, -1 for none
    bool operator==(const FocusMove &) const = default;
};

// What key `key` does with the focus on control `focus` of the table; any
// `focus` outside the table counts as none.
FocusMove movefocus(std::string_view key, int focus);

// Hands `keys`, in order, to the focus rules: moves panelfocus and queues
// the command of each control pressed (presscontrol). The keys themselves
// still go on to the key handler, which does nothing with these names.
void focuskeys(const std::vector<std::string> &keys);

} // namespace app
