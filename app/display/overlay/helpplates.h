// The picture's help on plates of its own: the colour key of its lines in
// the bottom left corner (or its folded tab), and what Describe said, for
// a few seconds after it is pressed. Laid out by drawpanels
// (overlaypanels.cpp) into the panel's list of drawing commands.
#pragma once

#include "app/display/overlay/overlaypanels.h"
#include "app/frame/frameview.h"

#include <imgui.h>

namespace app::display {

// The colour key with its bottom left corner at `corner`: its title, then
// each entry's sample beside its words (colourkey.h); folded, only its
// title. A click or a tap on the title folds or unfolds it, as its check
// box does.
OverlayArea drawcolourkey(ImDrawList *draw, const FrameView &frame, ImVec2 corner);
// Its size, folded or not, as drawcolourkey draws it.
ImVec2 colourkeysize(const FrameView &frame);

// The legend's folded tab ("Help") with its bottom left corner at
// `corner`; a click or a tap unfolds the legend.
OverlayArea drawfoldedlegend(ImDrawList *draw, const FrameView &frame, ImVec2 corner);

// A click or a tap on `area` this frame presses the control of `kind` (the
// legend's or the key's fold).
void foldonclick(const OverlayArea &area, ControlKind kind);

// Describe's words on a plate, wrapped in `width`, its top centre at `at`.
OverlayArea drawdescribeplate(ImDrawList *draw, const FrameView &frame, ImVec2 at, float width);

} // namespace app::display
