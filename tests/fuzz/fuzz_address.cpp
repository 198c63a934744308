// The page's address as the browser hands it over: whatever it holds, the
// reader never crashes; the language it offers is a well-formed tag, the
// moment is a part of the address as it stands, and an address written from
// what was read reads back the same.
#include "app/moments/address.h"
#include "app/texts/language.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    // The first byte says whether the page cut the address short.
    const bool cut = (data[0] & 1U) != 0;
    const std::string_view query(reinterpret_cast<const char *>(data) + 1, size - 1);
    const app::PageAddress a = app::readaddress(query, cut);
    if (a.lang && (!app::welltag(*a.lang) || query.find("lang=" + *a.lang) == query.npos)) {
        std::abort();
    }
    if (a.moment &&
        (a.moment->find('&') != std::string::npos || query.find("m=" + *a.moment) == query.npos)) {
        std::abort();
    }
    std::string again = "?";
    if (a.moment) {
        again += "m=" + *a.moment + "&";
    }
    if (a.lang) {
        again += "lang=" + *a.lang + "&";
    }
    if (a.projector) {
        again += "projector&";
    }
    again += "end";
    const app::PageAddress b = app::readaddress(again, false);
    if (b.moment != a.moment || b.lang != a.lang || b.projector != a.projector) {
        std::abort();
    }
    return 0;
}
