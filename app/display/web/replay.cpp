#include "app/display/web/replay.h"

#include "app/display/probe.h"
#include "app/display/web/address.h"
#include "app/display/web/embed.h"
#include "app/display/web/pagetests.h"
#include "app/display/web/tellpage.h"
#include "app/play/hostlink.h"
#include "app/play/momentplay.h"

#include <cmath>
#include <emscripten.h>
#include <optional>
#include <string>

namespace app::display {

namespace {

constexpr double piecetime = 0.05;

// clang-format off
// For the page's tests, while probing (probe.h): the pieces of replay so
// far, the steps the last one took, the most any one took and the steps
// of them all (momentplay.h's record).
EM_JS(void, publishreplay, (double pieces, double laststeps, double moststeps, double steps), {
    var s = window.orbitalkick || (window.orbitalkick = {});
    s.replay = { pieces: pieces, laststeps: laststeps, moststeps: moststeps, steps: steps };
});
// clang-format on

} // namespace

bool replayingmoment() {
    const std::optional<ReplayFrom> from = replayunderway();
    if (!from) {
        return false;
    }
    const bool link = *from == ReplayFrom::address; // the page's record follows the link's
    static bool begun = false;                      // the address's moment is replayed once
    if (link && !begun) {
        begun = true;
        page::note("replay first piece");
    }
    const double until = emscripten_get_now() / 1000.0 + piecetime;
    const bool going = replaynextpiece([until] { return emscripten_get_now() / 1000.0 >= until; });
    const ReplayRecord &r = replayrecord();
    if (probing()) {
        publishreplay(static_cast<double>(r.pieces), static_cast<double>(r.laststeps),
                      static_cast<double>(r.moststeps), static_cast<double>(r.steps));
    }
    if (going) {
        if (link) {
            page::note("replay piece");
        }
        tellpage("replaying", std::to_string(std::lround(replaytaken() * 100.0)));
        tellhost();
        return true;
    }
    tellpage("replaying");
    if (link) { // (the course page is heard only after it)
        page::note("replay last piece");
        afteraddressmoment();
    }
    return false;
}

} // namespace app::display
