#include "app/display/web/pagetexts.h"

#include "app/display/preferredlanguages.h"
#include "app/texts/language.h"
#include "app/texts/texts.h"

#include <emscripten.h>

// What the page calls once the program is loaded, before it starts (and
// also when it cannot start, without WebGL 2): the language chosen and the
// page's words in it, so that even the message saying why the demo cannot
// run is in the reader's language.
extern "C" EMSCRIPTEN_KEEPALIVE void orbitalkick_pagelanguage() {
    app::setlanguage(app::chooselanguage(app::display::preferredlanguages()));
    app::display::page::showtexts();
}

namespace app::display::page {

namespace {

// clang-format off
// Every text goes in as text (textContent, attributes), never as HTML.
EM_JS(void, setpagetexts, (const char *tag, const char *scene, const char *description,
                           const char *notice, const char *close, const char *copy,
                           const char *field, const char *nowebgl2, const char *cannotdraw,
                           const char *contextlost, const char *stopped,
                           const char *outofmemory, const char *notices,
                           const char *linkcopied, const char *replaying), {
    var byid = function (id) { return document.getElementById(id); };
    document.documentElement.setAttribute('lang', UTF8ToString(tag));
    var canvas = byid('canvas');
    if (canvas) canvas.setAttribute('aria-label', UTF8ToString(scene));
    var set = function (id, text) { var e = byid(id); if (e) e.textContent = text; };
    set('scene-description', UTF8ToString(description));
    set('linknoticetext', UTF8ToString(notice));
    set('replayingtext', UTF8ToString(replaying));
    set('copylink', UTF8ToString(copy));
    var closer = byid('linknoticeclose');
    if (closer) closer.setAttribute('aria-label', UTF8ToString(close));
    var noticesbox = byid('notices');
    if (noticesbox) noticesbox.setAttribute('aria-label', UTF8ToString(notices));
    var linkfield = byid('linkfield');
    if (linkfield) linkfield.setAttribute('aria-label', UTF8ToString(field));
    var shell = window.orbitalkickshell;
    if (shell) shell.settexts({ nowebgl2: UTF8ToString(nowebgl2),
                                cannotdraw: UTF8ToString(cannotdraw),
                                contextlost: UTF8ToString(contextlost),
                                stopped: UTF8ToString(stopped),
                                outofmemory: UTF8ToString(outofmemory),
                                linkcopied: UTF8ToString(linkcopied) });
});
// clang-format on

} // namespace

void showtexts() {
    setpagetexts(languageinfo(language()).tag, text(Text::pagescene), text(Text::pagedescription),
                 text(Text::pagelinknotice), text(Text::pageclosenotice), text(Text::pagecopylink),
                 text(Text::pagelinkfield), text(Text::pagenowebgl2), text(Text::pagecannotdraw),
                 text(Text::pagecontextlost), text(Text::pagestopped),
                 text(Text::pageoutofmemory), text(Text::pagenotices), text(Text::linkcopied),
                 text(Text::pagereplaying));
}

} // namespace app::display::page
