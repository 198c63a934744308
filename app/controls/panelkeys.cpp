#include "app/controls/panelkeys.h"

#include "app/controls/panelcontrols.h"
#include "app/controls/panelfocus.h"

namespace app {

namespace {

constexpr int controlcount = static_cast<int>(panelcontrols.size());

bool infocus(int focus) {
    return focus >= 0 && focus < controlcount;
}

} // namespace

FocusMove movefocus(std::string_view key, int focus) {
    if (!infocus(focus)) {
        focus = -1;
    }
    if (key == tabkey) {
        return {focus < 0 ? 0 : (focus + 1) % controlcount};
    }
    if (key == shifttabkey) {
        return {focus < 0 ? controlcount - 1 : (focus + controlcount - 1) % controlcount};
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
