// A moment replayed between the page's frames: the address's, or one a
// course page sent (momentplay.h keeps the one replay; hostlink.h says
// which message begins it). Each frame takes the next piece for about
// `piecetime` seconds, never more than momentplay.h's cap of steps, so the
// page stays alive and shows how far the replay has come.
#pragma once

namespace app::display {

// At each animation frame, before anything else: while a moment is being
// replayed, takes the next piece of it, shows the page how far it has come
// and says true; the frame then does nothing more (keys wait, and so do a
// course page's messages, but for a later moment, which replaces the
// replay under way; the answers so far are sent). False once it is
// replayed.
bool replayingmoment();

} // namespace app::display
