#include "app/display/web/readersettings.h"

#include "app/scene/scene.h"

#include <emscripten.h>

namespace app::display {

namespace {

// clang-format off
// Whether the media query `query` holds now (each query made once, then
// only read).
EM_JS(int, mediamatches, (const char *query), {
    if (!window.matchMedia) return 0;
    var made = Module['mediaqueries'] || (Module['mediaqueries'] = {});
    var q = UTF8ToString(query);
    return (made[q] || (made[q] = window.matchMedia(q))).matches ? 1 : 0;
});
// clang-format on

} // namespace

bool morecontrast() {
    return mediamatches("(prefers-contrast: more)") != 0;
}

void followreadersettings() {
    const bool forced = mediamatches("(forced-colors: active)") != 0;
    if (forced != forcedcolours()) {
        setforcedcolours(forced);
    }
}

} // namespace app::display
