#include "app/display/web/address.h"

#include "app/controls/locks.h"
#include "app/display/web/pagetests.h"
#include "app/display/web/readersettings.h"
#include "app/display/web/tellpage.h"
#include "app/moments/moment.h"
#include "app/play/momentplay.h"
#include "app/scene/scene.h"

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
            beginreplay(std::move(*m), ReplayFrom::address);
            return; // the frames take it on (replay.h)
        }
        tellpage("linknotice"); // and the demo starts from the beginning
    }
    afteraddressmoment();
}

void afteraddressmoment() {
    setviews(startviews(pageaddress(), morecontrast(), views));
}

} // namespace app::display
