#include "app/display/preferredlanguages.h"

#include "app/texts/language.h"

#include <cstdlib>

#ifdef _WIN32
#include <windows.h>
#endif

namespace app::display {

std::vector<std::string> preferredlanguages() {
    std::vector<std::string> out =
        environmentlanguages(std::getenv("LANGUAGE"), std::getenv("LC_ALL"),
                             std::getenv("LC_MESSAGES"), std::getenv("LANG"));
#ifdef _WIN32
    // Windows sets none of those: the user's locale, "de-DE".
    wchar_t name[LOCALE_NAME_MAX_LENGTH] = {};
    if (GetUserDefaultLocaleName(name, LOCALE_NAME_MAX_LENGTH) > 0) {
        std::string tag;
        for (const wchar_t *c = name; *c != 0 && *c < 0x80; ++c) {
            tag += static_cast<char>(*c);
        }
        out.push_back(tag);
    }
#endif
    return out;
}

} // namespace app::display
