// The reader's own settings in the browser: forced colours (a system's
// contrast theme) give the high-contrast look while they last, and a wish
// for more contrast starts the page in the projector theme. Reduced motion
// is the page's own (shell.html): the program moves nothing by itself.
#pragma once

namespace app::display {

// Whether the reader asks for more contrast: the page then starts in the
// projector theme, whatever a link's moment says (startviews, address.h).
bool morecontrast();
// Once a frame: the look follows forced colours switched on or off.
void followreadersettings();

} // namespace app::display
