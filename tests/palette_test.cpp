#include "app/palette.h"

#include <gtest/gtest.h>

using namespace app::palette;

TEST(PaletteTest, ContrastOfTheKnownExtremes) {
    EXPECT_NEAR(contrast({0, 0, 0}, {1, 1, 1}), 21.0, 1e-9);
    EXPECT_NEAR(contrast(text, text), 1.0, 1e-12);
}

TEST(PaletteTest, LinesStandOutAndTextIsLegible) {
    struct Case {
        const char *what;
        sim::Colour front;
        sim::Colour back;
        double least;
    };
    const Case cases[] = {
        {"oldest trail point", over(trail, trailoldest, background), background, 3.0},
        {"predicted orbit", over(orbit, orbitopacity, background), background, 3.0},
        {"apsis label", apsislabel, background, 4.5},
        {"kick preview orbit", over(preview, previewopacity, background), background, 3.0},
        {"kick preview label", preview, over(panel, 0.8F, background), 4.5},
        {"panel text", text, panel, 4.5},
        {"panel labels and legend", dimtext, panel, 4.5},
        {"focus ring", focusring, panel, 3.0},
        {"collision banner", collisiontext, collision, 4.5},
        {"escape banner", escapetext, escape, 4.5},
        {"chart's distance line", trail, background, 3.0},
        {"chart's periapsis label", chartperiapsis, background, 4.5},
        {"chart's apoapsis label", chartapoapsis, background, 4.5},
    };
    for (const Case &c : cases) {
        EXPECT_GE(contrast(c.front, c.back), c.least) << c.what;
    }
}
