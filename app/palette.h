// The demo's colours, in one place so that their contrast can be checked:
// lines at least 3:1 against the background, text at least 4.5:1 against
// what it stands on, also on a projector.
#pragma once

#include "sim/bodies.h"

#include <algorithm>
#include <cmath>

namespace app::palette {

inline constexpr sim::Colour background{0.020F, 0.027F, 0.070F};
// The bodies: m1 cyan, the central body m2 yellow, the test body m3 white.
inline constexpr sim::Colour m1{0.0F, 1.0F, 1.0F};
inline constexpr sim::Colour m2{1.0F, 1.0F, 0.0F};
inline constexpr sim::Colour m3{1.0F, 1.0F, 1.0F};
inline constexpr sim::Colour arrow{1.0F, 0.55F, 0.0F}; // the kick arrow, orange
inline constexpr sim::Colour trail{0.55F, 0.80F, 1.0F};
// The trail fades with age, from this opacity for its oldest point to 1.
inline constexpr float trailoldest = 0.55F;
inline constexpr sim::Colour orbit{0.55F, 1.0F, 0.47F}; // the predicted orbit
inline constexpr float orbitopacity = 0.85F;
inline constexpr sim::Colour apsislabel{0.78F, 1.0F, 0.745F};
// The orbits the four kicks would give, fainter than the predicted one and
// lavender, so they are taken neither for it nor for the trail, the arrow or
// the bodies; their key labels are in the full colour.
inline constexpr sim::Colour preview{0.80F, 0.62F, 1.0F};
inline constexpr float previewopacity = 0.6F;

inline constexpr sim::Colour panel{0.06F, 0.075F, 0.15F};
inline constexpr sim::Colour titlebar{0.10F, 0.14F, 0.28F}; // the panels' title bars
inline constexpr sim::Colour text{0.96F, 0.96F, 0.96F};
inline constexpr sim::Colour dimtext{0.72F, 0.78F, 0.86F};
// The ring round the panel's control with the keyboard focus: pale yellow,
// standing out against the panel and the buttons, pressed or not.
inline constexpr sim::Colour focusring{1.0F, 1.0F, 0.6F};
inline constexpr sim::Colour collision{0.55F, 0.05F, 0.05F};
inline constexpr sim::Colour collisiontext{1.0F, 1.0F, 1.0F};
inline constexpr sim::Colour escape{0.95F, 0.75F, 0.20F};
inline constexpr sim::Colour escapetext{0.05F, 0.05F, 0.05F};
// The distance chart, on the scene's background: the level lines of
// periapsis and apoapsis, labelled in their own colour (the distance line
// has the trail's). Neither green nor orange, so they are not taken for the
// predicted orbit or the arrow.
inline constexpr sim::Colour chartperiapsis{0.45F, 0.85F, 0.85F};
inline constexpr sim::Colour chartapoapsis{0.90F, 0.55F, 0.95F};

// `front` drawn with opacity `alpha` over `back`.
constexpr sim::Colour over(const sim::Colour &front, float alpha, const sim::Colour &back) {
    return {front.r * alpha + back.r * (1 - alpha), front.g * alpha + back.g * (1 - alpha),
            front.b * alpha + back.b * (1 - alpha)};
}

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

} // namespace app::palette
