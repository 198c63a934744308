// How large a window to open: the drawing area the demo wants where the
// screen has room for it, else the largest of the same shape that fits.
#pragma once

namespace app {

struct Extent {
    int width = 0;
    int height = 0;
};

// The drawing area for a window whose frame (title bar and borders) adds
// `frame` to it, on a monitor whose usable work area is `workarea`. `wanted`
// itself when it fits or when the work area is unknown (not larger than the
// frame); otherwise `wanted` scaled down to fit, its shape kept.
Extent fitdrawingarea(Extent wanted, Extent workarea, Extent frame);

} // namespace app
