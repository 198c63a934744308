#include "app/display/web/address.h"

#include "app/controls/locks.h"
#include "app/display/web/pagetests.h"
#include "app/display/web/readersettings.h"
#include "app/display/web/tellpage.h"
#include "app/moments/moment.h"
#include "app/moments/momentplay.h"
#include "app/scene/scene.h"

#include <cmath>
#include <emscripten.h>
#include <optional>
#include <string>

namespace app::display {

namespace {

// clang-format off
// The page's query ("?lang=de&m=..."), undecoded, into `out` (at most
// `size` bytes with the terminating zero); returns its whole length in
// UTF-16 units, so a query cut short is known.
EM_JS(int, pagequery, (char *out, int size), {
    var query = String(window.location.search || "");
    stringToUTF8(query.substring(0, size - 1), out, size);
    return query.length;
});
// clang-format on

// A long moment is replayed in pieces between the page's frames, each
// piece taking steps for about `piecetime` seconds, so the page stays
// alive and shows how far the replay has come.
constexpr double piecetime = 0.05;
constexpr long long piecesteps = 4096; // the clock is read between these

std::optional<MomentReplay> replay;

// After the moment: the views with what the address and the reader's
// settings ask for on top, whatever the moment's views say.
void afterreplay() {
    setviews(startviews(pageaddress(), morecontrast(), views));
}

} // namespace

const PageAddress &pageaddress() {
    static const PageAddress address = [] {
        std::string query(addresslength + 1, '\0');
        const int length = pagequery(query.data(), static_cast<int>(query.size()));
        query.resize(query.find('\0'));
        return readaddress(query, length < 0 || static_cast<std::size_t>(length) > addresslength ||
                                      query.size() > addresslength);
    }();
    return address;
}

void startfromaddress() {
    const PageAddress &a = pageaddress();
    setlocks(a.lock);
    if (a.moment) {
        page::note("link read");
        if (std::optional<Moment> m = parsemoment(*a.moment)) {
            replay.emplace(std::move(*m));
            return; // the frames take it on
        }
        tellpage("linknotice"); // and the demo starts from the beginning
    }
    afterreplay();
}

bool replayinglink() {
    if (!replay) {
        return false;
    }
    static bool begun = false;
    if (!begun) {
        begun = true;
        page::note("replay first piece");
    }
    const double until = emscripten_get_now() / 1000.0 + piecetime;
    while (!replay->takesteps(piecesteps)) {
        if (emscripten_get_now() / 1000.0 >= until) {
            page::note("replay piece");
            tellpage("replaying", std::to_string(std::lround(replay->taken() * 100.0)));
            return true;
        }
    }
    page::note("replay last piece");
    replay.reset();
    tellpage("replaying");
    afterreplay();
    return false;
}

} // namespace app::display
