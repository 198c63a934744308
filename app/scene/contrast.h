// Contrast between two colours as WCAG 2.1 measures it (success criteria
// 1.4.3 for text, 1.4.11 for lines and shapes).
#pragma once

#include "sim/bodies.h"

#include <algorithm>
#include <cmath>

namespace app {

// Relative luminance of an sRGB colour.
inline double luminance(const sim::Colour &c) {
    auto linear = [](float v) {
        const double x = v;
        return x <= 0.04045 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

// Contrast ratio, from 1 (none) to 21 (black on white).
inline double contrast(const sim::Colour &a, const sim::Colour &b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace app
