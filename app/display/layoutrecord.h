// The tests' record of what the last frame drew where, only while probing
// (probe.h): every panel that hides the scene (the readout, the teaching
// tools, the legend, the colour key, About, a banner, Describe's plate) and
// every label's plate (periapsis,
// apoapsis, the previews' keys, the edge marker), as the overlay laid them
// out; the bodies, a sample of the predicted orbit, the kick arrow and the
// goal's circles as the frame's camera places them (app/frame/sceneplaces.h);
// and the control with the keyboard's focus. One text for both platforms,
// in the overlay's window coordinates: the page publishes it as
// window.orbitalkick.layout (web/pagetests.h), the desktop prints it on
// stderr with ORBITAL_KICK_CHECKLAYOUT set (desktop/mainloop.cpp).
#pragma once

#include "app/display/overlay/overlaypanels.h"
#include "app/frame/frameview.h"

#include <string>
#include <vector>

namespace app::display {

// The panels and labels of a layout of the overlay, and the plates of the
// labels that move with every frame.
void notelayout(const OverlayAreas &areas);
void notemovingplates(const std::vector<NamedArea> &plates);

// The record for `frame`, as JSON: {"width", "height" (the window's, in
// its coordinates), "free" (the free rectangle the banners and labels keep
// inside, labelplace.h: [x0, y0, x1, y1]), "panels" and "labels" (each {"name", "rect": [x0, y0,
// x1, y1]}), "bodies" (each {"name", "at": [x, y, radius]}), "orbit", "arrow" and "goals"
// ([x, y] each), "focus" ({"id", "rect"} or null), "controls" (each shown
// control's centre by its id, panelcontrols.h), "order" (every control's
// id in the order Tab walks them, panelkeys.h) and "misfits" (the texts
// that did not fit their room in the last layout, textfit.h)}.
std::string layoutrecord(const FrameView &frame);

} // namespace app::display
