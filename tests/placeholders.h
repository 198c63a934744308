// The placeholders a text holds (texts.h's placeholderat), as a sorted
// string of their digits: "12". Every language's text must hold the
// English one's.
#pragma once

#include "app/texts/texts.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace app {

inline std::string placeholders(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (placeholderat(text, i)) {
            out += text[i + 1];
        }
    }
    std::sort(out.begin(), out.end());
    return out;
}

} // namespace app
