// The program's icon on the desktop window (the title bar, the task bar).
#pragma once

#include "app/display/gl.h"

namespace app::display {

void setwindowicon(GLFWwindow *window);

} // namespace app::display
