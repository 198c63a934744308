// Copy link: the address of the moment now goes on the clipboard.
#include "app/display/web/tellpage.h"
#include "app/moments/moment.h"
#include "app/play/momentplay.h"
#include "app/texts/texts.h"

#include <emscripten.h>

// What the page's "Copy link" button calls. A moment past the limits of a
// link (moment.h) is not copied: its link would not be read.
extern "C" EMSCRIPTEN_KEEPALIVE void orbitalkick_copylink() {
    const std::string text = app::writemoment(app::currentmoment());
    if (app::parsemoment(text)) {
        app::display::tellpage("copylink", text);
    } else {
        app::display::tellpage("say", app::text(app::Text::linktoolong));
    }
}

// What the page calls when a lost drawing context comes back: it opens the
// moment's link, the same text as Copy link's (nothing for a moment past a
// link's limits: then the page opens its address as it is).
extern "C" EMSCRIPTEN_KEEPALIVE void orbitalkick_reloadmoment() {
    const std::string text = app::writemoment(app::currentmoment());
    app::display::tellpage("reload", app::parsemoment(text) ? text : std::string());
}
