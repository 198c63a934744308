// The program's icon on the desktop window (its title bar, the list of open windows).
#pragma once

#include "app/display/gl.h"

namespace app::display {

void setwindowicon(GLFWwindow *window);

} // namespace app::display
