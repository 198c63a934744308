// The teaching tools' panel, drawn with Dear ImGui inside the overlay's
// frame: buttons for the five commands, the toggle for the kick previews,
// the time controls and the distance plot.
#pragma once

#include "sim/orbit.h"

namespace app::display {

// Between ImGui::NewFrame() and ImGui::Render(). `el` is the predicted
// orbit (meaningless while the pair is `frozen`). The panel sits at the
// right edge; a press on a command button is queued for the next pacing
// call's key handling (app/commands.h).
void drawteachingtools(const sim::OrbitElements &el, bool frozen);

} // namespace app::display
