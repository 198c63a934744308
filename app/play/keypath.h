// A key's one path, the same for the keyboard, the panel's buttons and a
// moment's replay: keyInput does the command and says what it did, then
// the distance chart (emptied at a reset), the lesson (with the velocity
// triangle), the goal's attempt (goalplay.h: a kick counts, a reset starts
// it afresh), the moment's recorder and a host page that embeds the demo
// (hostlink.h) are told, in that order. A reset while a goal is shown is
// followed at once by the goal's setup kick, made and told the same way.
#pragma once

#include "app/controls/keyinput.h"

#include <string>

namespace app {

KeyResult handlekey(const std::string &key);

} // namespace app
