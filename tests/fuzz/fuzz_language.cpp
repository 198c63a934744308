// The languages a user prefers, as `?lang=`, the browser's list or the
// environment give them: whatever they hold, the choice never crashes and
// is always a shipped language; a tag that names one is chosen first.
#include "app/texts/language.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char *>(data), size);
    // Newline-separated preferences, best first, as the page hands them on.
    std::vector<std::string> preferred;
    for (std::size_t at = 0; at <= input.size();) {
        const std::size_t end = std::min(input.find('\n', at), input.size());
        preferred.emplace_back(input.substr(at, end - at));
        at = end + 1;
    }
    const app::Language chosen = app::chooselanguage(preferred);
    if (static_cast<std::size_t>(chosen) >= app::languages.size()) {
        std::abort();
    }
    const std::optional<app::Language> first = app::findlanguage(preferred.front());
    if (first && *first != chosen) {
        std::abort();
    }
    if (app::welltag(preferred.front()) && preferred.front().size() > 35) {
        std::abort();
    }
    // The same text as the environment's variables.
    const std::string whole(input.substr(0, input.find('\0')));
    const std::vector<std::string> env =
        app::environmentlanguages(whole.c_str(), whole.c_str(), nullptr, whole.c_str());
    if (static_cast<std::size_t>(app::chooselanguage(env)) >= app::languages.size()) {
        std::abort();
    }
    return 0;
}
