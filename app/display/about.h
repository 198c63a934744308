// The About entry: the program's version, its licence and the notices of
// the parts it is made of. The panel's About button opens it; on the
// desktop it is a window over the scene, in the browser the page's own
// dialog (the notices are in the page, not in the program).
#pragma once

#include "app/display/panel/panel.h"

namespace app::display {

void openabout();

// Between ImGui::NewFrame() and ImGui::Render(): the About window while it
// is open, and where it lies (an empty area while it is closed).
ToolsWindow drawabout();

} // namespace app::display
