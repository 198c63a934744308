#include "app/display/preferredlanguages.h"

#include "app/display/web/address.h"
#include "app/texts/language.h"

#include <emscripten.h>

namespace app::display {

namespace {

// clang-format off
// The browser's languages, best first, separated by newlines.
EM_JS(void, browserlanguages, (char *out, int size), {
    var list = navigator.languages && navigator.languages.length ? navigator.languages
                                                                 : [navigator.language || ""];
    stringToUTF8(Array.prototype.slice.call(list, 0, 20).map(String).join("\n"), out, size);
});
// clang-format on

} // namespace

std::vector<std::string> preferredlanguages() {
    std::vector<std::string> out;
    if (const std::optional<std::string> &asked = pageaddress().lang) {
        out.push_back(*asked);
    }
    std::string buffer(1024, '\0');
    browserlanguages(buffer.data(), static_cast<int>(buffer.size()));
    std::string_view list = buffer.c_str();
    while (!list.empty()) {
        const std::size_t newline = list.find('\n');
        const std::string_view tag = list.substr(0, newline);
        if (welltag(tag)) {
            out.emplace_back(tag);
        }
        list = newline == std::string_view::npos ? std::string_view{} : list.substr(newline + 1);
    }
    return out;
}

} // namespace app::display
