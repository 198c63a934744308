#include "app/moments/address.h"

#include "app/texts/language.h"

namespace app {

PageAddress readaddress(std::string_view query, bool cut) {
    PageAddress a;
    if (query.empty() || query.front() != '?') {
        return a;
    }
    std::string_view rest = query.substr(1);
    bool langseen = false;
    bool audioseen = false;
    while (true) {
        const std::size_t amp = rest.find('&');
        const std::string_view part = rest.substr(0, amp);
        if (part == "projector" || part == "projector=1" || part == "projector=on") {
            a.projector = true;
        } else if (part.starts_with("m=") && !a.moment) {
            // A moment cut short with the address is never read as another:
            // it is read as nothing, which no moment is.
            a.moment =
                cut && amp == std::string_view::npos ? std::string() : std::string(part.substr(2));
        } else if (part.starts_with("audio=") && !audioseen) {
            audioseen = true;
            if (const std::string_view value = part.substr(6); value == "on" || value == "muted") {
                a.audio = value == "on";
            }
        } else if (part.starts_with("lang=") && !langseen) {
            langseen = true;
            if (const std::string_view tag = part.substr(5); welltag(tag)) {
                a.lang = std::string(tag);
            }
        }
        if (amp == std::string_view::npos) {
            break;
        }
        rest = rest.substr(amp + 1);
    }
    return a;
}

} // namespace app
