// Touch on the page's canvas: one finger turns the view as the right-button
// drag does, two fingers pinch to zoom, a tap on the panel presses what it
// touches (the finger stands in for the mouse pointer), and a finger
// dragged up or down over a panel scrolls it by the finger's travel,
// through the wheel's path. The browser never
// scrolls or zooms the page on these touches.
#pragma once

namespace app::display::touch {

// After the window is open: listens to the canvas's touches (the
// listeners only record them) and keeps the window system's own touch
// handling, which would press a mouse button where the pointer last was,
// out of the way.
void install();

// In the pacing call: adds the turning (pixels, as a drag) and zooming (a
// factor on the view's range) recorded since the last call, and hands the finger's
// presses and moves to the window's mouse handling. Each press and release
// is seen by a frame of the panel before what follows it is handed on, so a
// quick tap is still a click.
void apply(double &rotatex, double &rotatey, double &zoom);

} // namespace app::display::touch
