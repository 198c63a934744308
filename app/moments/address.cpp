#include "app/moments/address.h"

#include "app/texts/language.h"

namespace app {

namespace {

int hexdigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// `value` with its %XX escapes decoded; nothing when an escape is broken or
// anything decoded is not printable ASCII.
std::optional<std::string> decoded(std::string_view value) {
    std::string out;
    for (std::size_t i = 0; i < value.size(); ++i) {
        char c = value[i];
        if (c == '%') {
            if (i + 2 >= value.size()) {
                return std::nullopt;
            }
            const int hi = hexdigit(value[i + 1]), lo = hexdigit(value[i + 2]);
            if (hi < 0 || lo < 0) {
                return std::nullopt;
            }
            c = static_cast<char>(hi * 16 + lo);
            i += 2;
        }
        if (c <= ' ' || c >= 0x7F) {
            return std::nullopt;
        }
        out += c;
    }
    return out;
}

bool hostchar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

std::vector<std::string> readhosts(std::string_view value, bool &unreadable) {
    std::vector<std::string> hosts;
    const std::optional<std::string> list = decoded(value);
    std::string_view rest = list ? std::string_view(*list) : std::string_view();
    while (list) {
        const std::size_t comma = rest.find(',');
        const std::optional<std::string> origin = readorigin(rest.substr(0, comma));
        if (!origin || hosts.size() == maxhosts) {
            break;
        }
        hosts.push_back(*origin);
        if (comma == std::string_view::npos) {
            return hosts;
        }
        rest = rest.substr(comma + 1);
    }
    unreadable = true;
    return {};
}

} // namespace

std::optional<std::string> readorigin(std::string_view text) {
    std::string s(text);
    for (char &c : s) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    std::string_view rest = s;
    if (rest.starts_with("https://")) {
        rest.remove_prefix(8);
    } else if (rest.starts_with("http://")) {
        rest.remove_prefix(7);
    } else {
        return std::nullopt;
    }
    const std::size_t colon = rest.find(':');
    const std::string_view host = rest.substr(0, colon);
    if (host.empty() || host.size() > 253 || host.front() == '.' || host.back() == '.' ||
        host.front() == '-' || host.find("..") != std::string_view::npos) {
        return std::nullopt;
    }
    for (const char c : host) {
        if (!hostchar(c)) {
            return std::nullopt;
        }
    }
    if (colon != std::string_view::npos) {
        const std::string_view port = rest.substr(colon + 1);
        if (port.empty() || port.size() > 5 || port.front() == '0') {
            return std::nullopt;
        }
        long n = 0;
        for (const char c : port) {
            if (c < '0' || c > '9') {
                return std::nullopt;
            }
            n = n * 10 + (c - '0');
        }
        if (n > 65535) {
            return std::nullopt;
        }
    }
    return s;
}

PageAddress readaddress(std::string_view query, bool cut) {
    PageAddress a;
    if (query.empty() || query.front() != '?') {
        return a;
    }
    std::string_view rest = query.substr(1);
    bool langseen = false, hostseen = false, lockseen = false, audioseen = false;
    while (true) {
        const std::size_t amp = rest.find('&');
        const std::string_view part = rest.substr(0, amp);
        if (part == "projector" || part == "projector=1" || part == "projector=on") {
            a.projector = true;
        } else if (part == "probe" || part == "probe=1" || part == "probe=on") {
            a.probe = true;
        } else if (part.starts_with("m=") && !a.moment) {
            // A moment cut short with the address is never read as another:
            // it is read as nothing, which no moment is.
            a.moment =
                cut && amp == std::string_view::npos ? std::string() : std::string(part.substr(2));
        } else if (part.starts_with("host=") && !hostseen) {
            hostseen = true;
            a.hosts = readhosts(part.substr(5), a.hostsunreadable);
        } else if (part.starts_with("lock=") && !lockseen) {
            lockseen = true;
            const std::optional<std::string> list = decoded(part.substr(5));
            const std::optional<Locks> l = list ? parselocks(*list) : std::nullopt;
            a.lock = l.value_or(Locks{});
            a.lockunreadable = !l;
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

Views startviews(const PageAddress &a, bool morecontrast, Views moment) {
    if (a.projector || morecontrast) {
        moment.set(View::projector, true);
    }
    if (a.audio) {
        moment.set(View::sound, *a.audio);
    }
    return moment;
}

} // namespace app
