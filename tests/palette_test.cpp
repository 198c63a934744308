#include "app/scene/contrast.h"
#include "app/scene/palette.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace app;

TEST(PaletteTest, ContrastOfTheKnownExtremes) {
    EXPECT_NEAR(contrast({0, 0, 0}, {1, 1, 1}), 21.0, 1e-9);
    EXPECT_NEAR(contrast({1, 1, 1}, {0, 0, 0}), 21.0, 1e-9);
    EXPECT_NEAR(contrast(darkpalette.text, darkpalette.text), 1.0, 1e-12);
    // Mid grey (#777777) on white: just short of 4.5:1, as WCAG's own
    // examples have it.
    const float grey = 119.0F / 255.0F;
    EXPECT_NEAR(contrast({grey, grey, grey}, {1, 1, 1}), 4.48, 0.01);
}

// Every colour as drawn against what it is drawn on, in both themes: text
// at least 4.5:1 (WCAG 2.1 SC 1.4.3), lines and bodies at least 3:1 (SC
// 1.4.11). Lines are drawn with an opacity: they are taken blended over the
// background; the trail fades, and even its oldest point stands out.
TEST(PaletteTest, LinesAndBodiesStandOutAndTextIsLegibleInBothThemes) {
    struct Case {
        const char *what;
        sim::Colour front;
        sim::Colour back;
        double least;
    };
    for (const Theme theme : {Theme::dark, Theme::projector, Theme::contrast}) {
        const Palette &p = palette(theme);
        const sim::Colour plate = over(p.panel, plateopacity, p.background);
        const Case cases[] = {
            {"body m1", p.m1, p.background, 3.0},
            {"central body", p.m2, p.background, 3.0},
            {"test body", p.m3, p.background, 3.0},
            {"kick arrow", p.arrow, p.background, 3.0},
            {"newest trail point", p.trail, p.background, 3.0},
            {"oldest trail point", over(p.trail, p.trailoldest, p.background), p.background, 3.0},
            {"predicted orbit", over(p.orbit, p.orbitopacity, p.background), p.background, 3.0},
            {"apsis beads", p.orbit, p.background, 3.0},
            {"kick preview orbit", over(p.preview, p.previewopacity, p.background), p.background,
             3.0},
            {"apsis label", p.apsislabel, plate, 4.5},
            {"apsis label on the scene", p.apsislabel, p.background, 4.5},
            {"kick preview label", p.preview, plate, 4.5},
            {"panel text", p.text, p.panel, 4.5},
            {"title bar text", p.text, p.titlebar, 4.5},
            {"panel labels and legend", p.dimtext, p.panel, 4.5},
            {"focus ring", p.focusring, p.panel, 3.0},
            {"check mark in its box", p.checkmark, p.checkbox, 3.0},
            {"check box on the panel", p.checkbox, p.panel, 3.0},
            {"text on the chosen speed", p.text, p.chosen, 4.5},
            {"collision banner", p.collisiontext, p.collision, 4.5},
            {"escape banner", p.escapetext, p.escape, 4.5},
            {"chart's distance line", p.trail, p.background, 3.0},
            {"chart's periapsis label", p.chartperiapsis, p.background, 4.5},
            {"chart's apoapsis label", p.chartapoapsis, p.background, 4.5},
            {"velocity arrow and kinetic energy bar", p.velocity, p.background, 3.0},
            {"pull arrow and potential energy bar", p.pull, p.background, 3.0},
            {"kinetic energy label", p.velocity, p.background, 4.5},
            {"potential energy label", p.pull, p.background, 4.5},
            {"total energy bar and label", p.text, p.background, 4.5},
            {"goal's circles", over(p.goal, p.goalopacity, p.background), p.background, 3.0},
            {"goal's title", p.goal, p.panel, 4.5},
        };
        for (const Case &c : cases) {
            EXPECT_GE(contrast(c.front, c.back), c.least)
                << c.what << ", look " << static_cast<int>(theme);
        }
    }
}

// The projector theme is the light one, with thicker lines and larger text.
TEST(PaletteTest, TheProjectorThemeIsLightWithThickerLinesAndLargerText) {
    EXPECT_GT(luminance(projectorpalette.background), 0.9);
    EXPECT_LT(luminance(darkpalette.background), 0.05);
    EXPECT_TRUE(projectorpalette.light);
    EXPECT_FALSE(darkpalette.light);
    EXPECT_GT(projectorpalette.linewidth, darkpalette.linewidth);
    EXPECT_GT(projectorpalette.textsize, darkpalette.textsize);
    EXPECT_EQ(&palette(Theme::dark), &darkpalette);
    EXPECT_EQ(&palette(Theme::projector), &projectorpalette);
    EXPECT_EQ(&palette(Theme::contrast), &contrastpalette);
    // The high-contrast look: black, the lines no fainter than drawn.
    EXPECT_EQ(luminance(contrastpalette.background), 0.0);
    EXPECT_EQ(contrastpalette.orbitopacity, 1.0F);
    EXPECT_EQ(contrastpalette.previewopacity, 1.0F);
    EXPECT_GT(contrastpalette.linewidth, darkpalette.linewidth);
}

// The goal's circles are told from every other line of the scene by their
// hue as well as by their dashes, in both themes.
TEST(PaletteTest, TheGoalsCirclesDifferFromEveryOtherLine) {
    for (const Theme theme : {Theme::dark, Theme::projector}) {
        const Palette &p = palette(theme);
        const struct {
            const char *what;
            sim::Colour colour;
        } lines[] = {
            {"kick arrow", p.arrow},
            {"trail", p.trail},
            {"predicted orbit", p.orbit},
            {"kick previews", p.preview},
            {"velocity", p.velocity},
            {"pull", p.pull},
            {"chart's periapsis", p.chartperiapsis},
            {"chart's apoapsis", p.chartapoapsis},
            {"central body", p.m2},
            {"test body", p.m3},
            {"body m1", p.m1},
        };
        for (const auto &line : lines) {
            const double dr = line.colour.r - p.goal.r, dg = line.colour.g - p.goal.g,
                         db = line.colour.b - p.goal.b;
            EXPECT_GE(std::sqrt(dr * dr + dg * dg + db * db), 0.2)
                << line.what << (theme == Theme::dark ? ", dark" : ", projector");
        }
    }
}
