// A course page that embeds the demo in an <iframe> and talks to it with
// postMessage (app/play/hostlink.h, docs/embedding.md). Only the
// origins the address's `host=` names are heard and answered; every
// message is handed in as text, and nothing from it is put into the page.
#pragma once

namespace app::display {

// After the page's controls are made: the address's locks are in force
// already (startfromaddress); this starts listening to the named origins
// and tells the host the demo is ready. A `host=` or `lock=` that could
// not be read is said in the live region.
void openembedding();

// Once a frame: the demo's messages since the last frame go to the host.
void tellhost();

} // namespace app::display
