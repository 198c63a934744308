// How the program says that it cannot start.
#pragma once

#include <string>

namespace app::display {

// Writes `line` (one line, no newline) to standard error. On Windows it also
// shows the line in a message box: a program without a console window has
// no standard error a user would ever see.
void reportstartfailure(const std::string &line);

} // namespace app::display
