#include "app/texts/numbers.h"

#include "app/texts/texts.h"

#include <algorithm>
#include <cstdio>

namespace app {

std::string localnumber(const char *format, double v) {
    char buf[64];
    const int n = std::snprintf(buf, sizeof buf, format, v);
    if (n < 0) {
        return "-";
    }
    std::string out(buf, std::min(static_cast<std::size_t>(n), sizeof buf - 1));
    const char decimal = languageinfo(language()).decimal;
    std::replace(out.begin(), out.end(), '.', decimal);
    return out;
}

} // namespace app
