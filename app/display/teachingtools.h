// The teaching tools' panel, drawn with Dear ImGui inside the overlay's
// frame: buttons for the five commands, the toggle for the kick previews,
// the time controls and the distance plot.
#pragma once

#include "sim/orbit.h"

namespace app::display {

// Between ImGui::NewFrame() and ImGui::Render(). `el` is the predicted
// orbit (meaningless while the pair is `frozen`); the panel sits at the
// left edge with its lower edge at `bottom` (window coordinates).
void drawteachingtools(const sim::OrbitElements &el, bool frozen, float bottom);

} // namespace app::display
