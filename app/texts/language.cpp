#include "app/texts/language.h"

#include <cctype>

namespace app {

namespace {

bool letter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool digit(char c) {
    return c >= '0' && c <= '9';
}

char lower(char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

} // namespace

bool welltag(std::string_view tag) {
    if (tag.empty() || tag.size() > 35) {
        return false;
    }
    std::size_t i = 0;
    while (i < tag.size() && letter(tag[i])) {
        ++i;
    }
    if (i < 2 || i > 8) {
        return false;
    }
    while (i < tag.size()) {
        if (tag[i] != '-') {
            return false;
        }
        const std::size_t start = ++i;
        while (i < tag.size() && (letter(tag[i]) || digit(tag[i]))) {
            ++i;
        }
        if (i == start || i - start > 8) {
            return false;
        }
    }
    return true;
}

std::optional<Language> findlanguage(std::string_view tag) {
    // The language's own part: before a territory, script, encoding or
    // modifier ("de_DE.UTF-8@euro", "zh-Hans-CN").
    const std::size_t end = tag.find_first_of("-_.@");
    const std::string_view primary = tag.substr(0, end);
    std::string code;
    for (char c : primary) {
        code += lower(c);
    }
    for (const LanguageInfo &l : languages) {
        if (code == l.code) {
            return l.id;
        }
    }
    return std::nullopt;
}

Language chooselanguage(const std::vector<std::string> &preferred) {
    for (const std::string &tag : preferred) {
        if (const std::optional<Language> l = findlanguage(tag)) {
            return *l;
        }
    }
    return Language::en;
}

std::vector<std::string> environmentlanguages(const char *language, const char *lcall,
                                              const char *lcmessages, const char *lang) {
    std::vector<std::string> out;
    auto says = [](const char *v) {
        return v != nullptr && v[0] != '\0' && std::string_view(v) != "C" &&
               std::string_view(v) != "POSIX";
    };
    if (says(language)) {
        std::string_view list = language;
        while (!list.empty()) {
            const std::size_t colon = list.find(':');
            const std::string_view item = list.substr(0, colon);
            if (!item.empty()) {
                out.emplace_back(item);
            }
            list = colon == std::string_view::npos ? std::string_view{} : list.substr(colon + 1);
        }
    }
    for (const char *v : {lcall, lcmessages, lang}) {
        if (v != nullptr && v[0] != '\0') {
            if (says(v)) {
                out.emplace_back(v);
            }
            break; // the first one set decides, even "C"
        }
    }
    return out;
}

} // namespace app
