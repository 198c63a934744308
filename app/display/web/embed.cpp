#include "app/display/web/embed.h"

#include "app/display/web/address.h"
#include "app/display/web/tellpage.h"
#include "app/play/hostlink.h"
#include "app/texts/texts.h"

#include <cstring>
#include <emscripten.h>
#include <string>

namespace {

// The text of the message being handed in: its UTF-8 and a terminating
// zero, never more.
char inbox[app::messagebytes + 1];

std::string joinedhosts() {
    std::string out;
    for (const std::string &h : app::display::pageaddress().hosts) {
        out += (out.empty() ? "" : ",") + h;
    }
    return out;
}

// clang-format off
// Hears the window's messages: from a named origin (`origins`, separated
// by commas) and another window only, each as the JSON text of its data
// (anything that has none as an empty text), written into `buffer` when
// it fits in `size` bytes, and handed to the program with its length in
// bytes. The host's origin is the parent's where the browser says it (and
// nothing is sent to a parent of an origin not named), else the first named
// origin that speaks from the parent.
EM_JS(void, listenhosts, (const char *origins, char *buffer, int size), {
    var allowed = UTF8ToString(origins).split(',');
    var e = Module['embedding'] = { allowed: allowed, target: null, silent: false };
    var parent = "";
    try {
        if (location.ancestorOrigins && location.ancestorOrigins.length) parent = location.ancestorOrigins[0];
        else if (document.referrer) parent = new URL(document.referrer).origin;
    } catch (x) {
        parent = "";
    }
    if (allowed.indexOf(parent) >= 0) e.target = parent;
    else if (parent) e.silent = true;
    window.addEventListener('message', function (m) {
        if (m.source === window || allowed.indexOf(m.origin) < 0) return;
        if (m.source === window.parent) e.target = m.origin;
        var text = "";
        try {
            text = JSON.stringify(m.data);
        } catch (x) {
            text = "";
        }
        if (typeof text !== 'string') text = "";
        var bytes = lengthBytesUTF8(text);
        if (bytes < size) stringToUTF8(text, buffer, size);
        else HEAPU8[buffer] = 0;
        Module['_orbitalkick_hostmessage'](bytes, performance.now() / 1000);
    });
});
// One of the demo's messages, as an object, to the parent: to the host's
// origin where it is known, else to each named origin (the browser
// delivers it only where the parent's origin is the one named).
EM_JS(void, posthost, (const char *text), {
    var e = Module['embedding'];
    if (!e || e.silent || window.parent === window) return;
    var message = JSON.parse(UTF8ToString(text));
    (e.target ? [e.target] : e.allowed).forEach(function (origin) {
        window.parent.postMessage(message, origin);
    });
});
// clang-format on

} // namespace

// What the page's listener calls with each message it hears.
extern "C" EMSCRIPTEN_KEEPALIVE void orbitalkick_hostmessage(int bytes, double now) {
    const std::size_t length = bytes < 0 ? app::messagebytes + 1 : static_cast<std::size_t>(bytes);
    const std::string_view text = length <= app::messagebytes
                                      ? std::string_view(inbox, strnlen(inbox, sizeof inbox))
                                      : std::string_view();
    app::takehostmessage(text, length, now);
}

namespace app::display {

void openembedding() {
    const PageAddress &a = pageaddress();
    if (a.hostsunreadable || a.lockunreadable) {
        tellpage("say", text(Text::pageembednotice));
    }
    if (a.hosts.empty()) {
        return; // no origin named: no message is taken
    }
    static const std::string origins = joinedhosts();
    listenhosts(origins.c_str(), inbox, static_cast<int>(sizeof inbox));
    openhostlink();
}

void tellhost() {
    if (!hostlinkopen()) {
        return;
    }
    for (const std::string &m : takehostreplies()) {
        posthost(m.c_str());
    }
}

} // namespace app::display
