#include "app/controls/panelkeys.h"

#include "app/controls/locks.h"
#include "app/controls/panelcontrols.h"
#include "app/controls/panelfocus.h"

namespace app {

namespace {

constexpr int controlcount = static_cast<int>(panelcontrols.size());

bool infocus(int focus) {
    return focus >= 0 && focus < controlcount;
}

// The next control from `focus` that is not locked, `by` one forward or
// back and wrapping round; -1 when every one is.
int next(int focus, int by) {
    for (int n = 0; n < controlcount; ++n) {
        focus = focus < 0 ? (by > 0 ? 0 : controlcount - 1)
                          : (focus + controlcount + by) % controlcount;
        if (!locked(static_cast<std::size_t>(focus))) {
            return focus;
        }
    }
    return -1;
}

} // namespace

FocusMove movefocus(std::string_view key, int focus) {
    if (!infocus(focus)) {
        focus = -1;
    }
    if (key == tabkey) {
        return {next(focus, 1)};
    }
    if (key == shifttabkey) {
        return {next(focus, -1)};
    }
    if (key == spacekey || key == enterkey) {
        return {focus, focus};
    }
    if (key == escapekey) {
        return {};
    }
    return {focus};
}

void focuskeys(const std::vector<std::string> &keys) {
    for (const std::string &key : keys) {
        const FocusMove move = movefocus(key, panelfocus);
        panelfocus = move.focus;
        if (move.press >= 0) {
            presscontrol(static_cast<std::size_t>(move.press));
        }
    }
}

} // namespace app
