// The demo's looks: the dark one, one for a projector in a lit classroom,
// light, with thicker lines and larger text, and a high-contrast one for a
// reader whose system forces its own colours (the page's forced colours). Every colour the
// display draws with is here, so that the contrast of both can be checked
// (tests/palette_test.cpp): lines and bodies at least 3:1 against the
// scene's background, text at least 4.5:1 against what it stands on.
#pragma once

#include "sim/bodies.h"

namespace app {

enum class Theme { dark, projector, contrast };

struct Palette {
    sim::Colour background;
    // The bodies: m1, the central body m2, the test body m3.
    sim::Colour m1, m2, m3;
    sim::Colour arrow; // the kick arrow
    sim::Colour trail;
    // The trail fades with age, from this opacity for its oldest point to 1,
    // never to the predicted orbit's lightness (tests/colourvision_test.cpp).
    float trailoldest;
    sim::Colour orbit; // the predicted orbit and its beads
    float orbitopacity;
    sim::Colour apsislabel;
    // The orbits the four kicks would give, fainter than the predicted one
    // and of a hue of their own, so they are taken neither for it nor for
    // the trail, the arrow or the bodies; their key labels are in the full
    // colour.
    sim::Colour preview;
    float previewopacity;

    sim::Colour panel;
    sim::Colour titlebar; // the panels' title bars
    sim::Colour text;
    sim::Colour dimtext;
    sim::Colour checkbox, checkmark; // a check box's square, and its mark when on
    sim::Colour chosen;              // a button drawn pressed: the speed chosen, a press
    // The ring round the panel's control with the keyboard focus, standing
    // out against the panel and the buttons, pressed or not.
    sim::Colour focusring;
    sim::Colour collision, collisiontext;
    sim::Colour escape, escapetext;
    // The distance chart, on the scene's background: the level lines of
    // periapsis and apoapsis, labelled in their own colour (the distance
    // line has the trail's). Neither the predicted orbit's hue nor the
    // arrow's.
    sim::Colour chartperiapsis, chartapoapsis;
    // The vectors' view: the test body's velocity and the central body's
    // pull on it, of hues of their own; the energy bars reuse them (kinetic,
    // potential) on the scene's background.
    sim::Colour velocity, pull;
    // Goals: the goal's dashed circles, faint, and its title in the panel,
    // in a hue of its own among the lines (tests/palette_test.cpp).
    sim::Colour goal;
    float goalopacity;

    float linewidth; // of the trail, the orbits and the previews, in screen units
    float textsize;  // in screen units
    bool light;      // Dear ImGui's light style beneath the colours above
};

// The labels' plates: the panel's colour at this opacity over the scene.
inline constexpr float plateopacity = 0.8F;

inline constexpr Palette darkpalette{
    .background{0.020F, 0.027F, 0.070F},
    .m1{0.0F, 1.0F, 1.0F}, // cyan
    .m2{1.0F, 1.0F, 0.0F}, // yellow
    .m3{1.0F, 1.0F, 1.0F}, // white
    .arrow{1.0F, 0.55F, 0.0F},
    .trail{0.35F, 0.60F, 1.0F},
    .trailoldest = 0.65F,
    .orbit{0.55F, 1.0F, 0.47F},
    .orbitopacity = 0.85F,
    .apsislabel{0.78F, 1.0F, 0.745F},
    .preview{0.80F, 0.62F, 1.0F}, // lavender
    .previewopacity = 0.6F,
    .panel{0.06F, 0.075F, 0.15F},
    .titlebar{0.10F, 0.14F, 0.28F},
    .text{0.96F, 0.96F, 0.96F},
    .dimtext{0.72F, 0.78F, 0.86F},
    .checkbox{0.30F, 0.40F, 0.60F},
    .checkmark{0.96F, 0.96F, 0.96F},
    .chosen{0.10F, 0.33F, 0.70F},
    .focusring{1.0F, 1.0F, 0.6F}, // pale yellow
    .collision{0.55F, 0.05F, 0.05F},
    .collisiontext{1.0F, 1.0F, 1.0F},
    .escape{0.95F, 0.75F, 0.20F},
    .escapetext{0.05F, 0.05F, 0.05F},
    .chartperiapsis{0.45F, 0.85F, 0.85F},
    .chartapoapsis{0.90F, 0.55F, 0.95F},
    .velocity{1.0F, 0.40F, 0.75F}, // pink
    .pull{0.95F, 0.25F, 0.25F},    // red
    .goal{0.95F, 0.86F, 0.55F},    // sand
    .goalopacity = 0.7F,
    .linewidth = 2.0F,
    .textsize = 20.0F,
    .light = false,
};

inline constexpr Palette projectorpalette{
    .background{1.0F, 1.0F, 1.0F},
    .m1{0.0F, 0.45F, 0.50F},  // dark cyan
    .m2{0.62F, 0.46F, 0.0F},  // dark gold
    .m3{0.12F, 0.12F, 0.16F}, // near black
    .arrow{0.80F, 0.33F, 0.0F},
    .trail{0.0F, 0.22F, 0.62F},
    .trailoldest = 0.85F,
    .orbit{0.0F, 0.50F, 0.10F},
    .orbitopacity = 0.85F,
    .apsislabel{0.0F, 0.36F, 0.07F},
    .preview{0.40F, 0.10F, 0.70F}, // violet
    .previewopacity = 0.6F,
    .panel{0.93F, 0.94F, 0.97F},
    .titlebar{0.78F, 0.83F, 0.94F},
    .text{0.05F, 0.05F, 0.08F},
    .dimtext{0.25F, 0.28F, 0.35F},
    .checkbox{0.45F, 0.52F, 0.66F},
    .checkmark{0.05F, 0.05F, 0.08F},
    .chosen{0.06F, 0.53F, 0.98F},
    .focusring{0.12F, 0.0F, 0.15F}, // near black
    .collision{0.70F, 0.05F, 0.05F},
    .collisiontext{1.0F, 1.0F, 1.0F},
    .escape{0.95F, 0.75F, 0.20F},
    .escapetext{0.05F, 0.05F, 0.05F},
    .chartperiapsis{0.0F, 0.42F, 0.45F},
    .chartapoapsis{0.60F, 0.15F, 0.60F},
    .velocity{0.75F, 0.0F, 0.45F}, // magenta
    .pull{0.75F, 0.05F, 0.05F},    // dark red
    .goal{0.30F, 0.20F, 0.04F},    // dark brown
    .goalopacity = 0.85F,
    .linewidth = 3.5F,
    .textsize = 25.0F,
    .light = true,
};

// Pure black and the brightest hues, thick lines, no fading.
inline constexpr Palette contrastpalette{
    .background{0.0F, 0.0F, 0.0F},
    .m1{0.0F, 1.0F, 1.0F}, // cyan
    .m2{1.0F, 1.0F, 0.0F}, // yellow
    .m3{1.0F, 1.0F, 1.0F}, // white
    .arrow{1.0F, 0.60F, 0.0F},
    .trail{0.45F, 0.75F, 1.0F},
    .trailoldest = 0.8F,
    .orbit{0.30F, 1.0F, 0.30F},
    .orbitopacity = 1.0F,
    .apsislabel{0.60F, 1.0F, 0.60F},
    .preview{0.85F, 0.65F, 1.0F},
    .previewopacity = 1.0F,
    .panel{0.0F, 0.0F, 0.0F},
    .titlebar{0.16F, 0.16F, 0.16F},
    .text{1.0F, 1.0F, 1.0F},
    .dimtext{0.88F, 0.88F, 0.88F},
    .checkbox{0.45F, 0.45F, 0.45F},
    .checkmark{1.0F, 1.0F, 1.0F},
    .chosen{0.0F, 0.25F, 0.60F},
    .focusring{1.0F, 1.0F, 0.0F}, // yellow
    .collision{0.60F, 0.0F, 0.0F},
    .collisiontext{1.0F, 1.0F, 1.0F},
    .escape{1.0F, 0.85F, 0.20F},
    .escapetext{0.0F, 0.0F, 0.0F},
    .chartperiapsis{0.40F, 0.90F, 0.90F},
    .chartapoapsis{0.95F, 0.60F, 1.0F},
    .velocity{1.0F, 0.45F, 0.80F},
    .pull{1.0F, 0.30F, 0.30F},
    .goal{0.95F, 0.86F, 0.55F}, // sand
    .goalopacity = 1.0F,
    .linewidth = 3.0F,
    .textsize = 20.0F,
    .light = false,
};

constexpr const Palette &palette(Theme theme) {
    switch (theme) {
    case Theme::projector:
        return projectorpalette;
    case Theme::contrast:
        return contrastpalette;
    case Theme::dark:
        break;
    }
    return darkpalette;
}

// `front` drawn with opacity `alpha` over `back`.
constexpr sim::Colour over(const sim::Colour &front, float alpha, const sim::Colour &back) {
    return {front.r * alpha + back.r * (1 - alpha), front.g * alpha + back.g * (1 - alpha),
            front.b * alpha + back.b * (1 - alpha)};
}

} // namespace app
