/*
 * Keeps one program-wide HelpShown; readers get a copy, so changes go through sethelpshown.
 */
#include "app/scene/helpshown.h"

namespace app {

namespace {

HelpShown shown;

} // namespace

HelpShown helpshown() {
    return shown;
}

void sethelpshown(const HelpShown &h) {
    shown = h;
}

} // namespace app
