#include "app/texts/texts.h"

#include <algorithm>
#include <string>
#include <vector>

namespace app {

extern const TextTable englishtexts;
extern const TextTable spanishtexts;
extern const TextTable germantexts;
extern const TextTable frenchtexts;
extern const TextTable chinesetexts;

namespace {

Language current = Language::en;

// The pseudo-language's texts, made from English when first asked for.
const std::vector<std::string> &pseudotexts() {
    static const std::vector<std::string> made = [] {
        std::vector<std::string> out;
        out.reserve(textcount);
        for (const TextEntry &e : englishtexts) {
            out.push_back(pseudotext(e.text));
        }
        return out;
    }();
    return made;
}

// An accented letter, in UTF-8, for each of a...z and A...Z that has one.
const char *accented(char c) {
    static constexpr std::array<const char *, 26> lower{
        "\xC3\xA0", "b", "\xC3\xA7", "d", "\xC3\xA9", "f",        "g",        "h", "\xC3\xAD",
        "j",        "k", "l",        "m", "\xC3\xB1", "\xC3\xB6", "p",        "q", "r",
        "s",        "t", "\xC3\xBC", "v", "w",        "x",        "\xC3\xBD", "z"};
    static constexpr std::array<const char *, 26> upper{
        "\xC3\x80", "B", "\xC3\x87", "D", "\xC3\x89", "F",        "G",        "H", "\xC3\x8D",
        "J",        "K", "L",        "M", "\xC3\x91", "\xC3\x96", "P",        "Q", "R",
        "S",        "T", "\xC3\x9C", "V", "W",        "X",        "\xC3\x9D", "Z"};
    if (c >= 'a' && c <= 'z') {
        return lower[static_cast<std::size_t>(c - 'a')];
    }
    if (c >= 'A' && c <= 'Z') {
        return upper[static_cast<std::size_t>(c - 'A')];
    }
    return nullptr;
}

} // namespace

bool placeholderat(std::string_view text, std::size_t i) {
    return i + 2 < text.size() && text[i] == '{' && text[i + 1] >= '1' && text[i + 1] <= '9' &&
           text[i + 2] == '}';
}

const TextTable *texttable(Language l) {
    switch (l) {
    case Language::en:
        return &englishtexts;
    case Language::es:
        return &spanishtexts;
    case Language::de:
        return &germantexts;
    case Language::fr:
        return &frenchtexts;
    case Language::zh:
        return &chinesetexts;
    case Language::qps:
    case Language::count:
        break;
    }
    return nullptr;
}

Language language() {
    return current;
}

void setlanguage(Language l) {
    if (static_cast<std::size_t>(l) < languagecount) {
        current = l;
    }
}

const char *text(Text key, Language l) {
    const auto i = static_cast<std::size_t>(key);
    if (i >= textcount) {
        return "";
    }
    if (l == Language::qps) {
        return pseudotexts()[i].c_str();
    }
    const TextTable *table = texttable(l);
    if (table != nullptr && (*table)[i].text != nullptr && (*table)[i].text[0] != '\0') {
        return (*table)[i].text;
    }
    return englishtexts[i].text;
}

const char *text(Text key) {
    return text(key, current);
}

std::string fill(Text key, std::initializer_list<std::string_view> args) {
    const std::string_view t = text(key);
    std::string out;
    out.reserve(t.size() + 16);
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (placeholderat(t, i)) {
            const auto n = static_cast<std::size_t>(t[i + 1] - '1');
            if (n < args.size()) {
                out += *(args.begin() + n);
                i += 2;
                continue;
            }
        }
        out += t[i];
    }
    return out;
}

std::string pseudotext(std::string_view english) {
    std::string out = "[";
    std::size_t letters = 0;
    for (std::size_t i = 0; i < english.size(); ++i) {
        const char c = english[i];
        if (placeholderat(english, i)) {
            out += english.substr(i, 3);
            i += 2;
        } else if (english.substr(i, 3) == "###") {
            out += english.substr(i); // an identifier to the end
            break;
        } else if (const char *a = accented(c)) {
            out += a;
            // Two letters in five doubled: about 40 % longer.
            if (++letters % 5 == 1 || letters % 5 == 3) {
                out += a;
            }
        } else {
            out += c;
        }
    }
    return out + "]";
}

} // namespace app
