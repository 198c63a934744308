// The lines that must be told apart stay apart for colour-blind eyes: each
// pair of both looks, simulated for protanopia, deuteranopia and tritanopia
// (Machado, Oliveira and Fernandes 2009, severity 1, in linear RGB) and in
// greyscale, differs by at least `apart` in CIELAB (ΔE 1976), or else by a
// second cue that is not colour: a dash pattern, a line style, an arrowhead.
#include "app/scene/palette.h"
#include "app/scene/scene.h"
#include "app/teaching/distanceplot.h"
#include "app/teaching/kickpreview.h"
#include "app/teaching/vectors.h"

#include <array>
#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace app;

namespace {

using Matrix = std::array<std::array<double, 3>, 3>;
using Linear = std::array<double, 3>;

struct Vision {
    const char *name;
    Matrix m;
};

// The three full dichromacies, and greyscale (the luminance of each).
constexpr std::array<Vision, 5> visions{{
    {"normal", {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}},
    {"protanopia",
     {{{0.152286, 1.052583, -0.204868},
       {0.114503, 0.786281, 0.099216},
       {-0.003882, -0.048116, 1.051998}}}},
    {"deuteranopia",
     {{{0.367322, 0.860646, -0.227968},
       {0.280085, 0.672501, 0.047413},
       {-0.011820, 0.042940, 0.968881}}}},
    {"tritanopia",
     {{{1.255528, -0.076749, -0.178779},
       {-0.078411, 0.930809, 0.147602},
       {0.004733, 0.691367, 0.303900}}}},
    {"greyscale", {{{0.2126, 0.7152, 0.0722}, {0.2126, 0.7152, 0.0722}, {0.2126, 0.7152, 0.0722}}}},
}};

// The least ΔE between two lines seen together to be told apart by colour.
constexpr double apart = 10.0;

double tolinear(float v) {
    const double x = v;
    return x <= 0.04045 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
}

Linear seen(const sim::Colour &c, const Vision &v) {
    const Linear l{tolinear(c.r), tolinear(c.g), tolinear(c.b)};
    Linear out{};
    for (std::size_t i = 0; i < 3; ++i) {
        for (std::size_t j = 0; j < 3; ++j) {
            out[i] += v.m[i][j] * l[j];
        }
        out[i] = std::clamp(out[i], 0.0, 1.0);
    }
    return out;
}

// CIELAB of a linear RGB colour (sRGB primaries, D65 white).
Linear lab(const Linear &rgb) {
    const double x = (0.4124 * rgb[0] + 0.3576 * rgb[1] + 0.1805 * rgb[2]) / 0.95047;
    const double y = 0.2126 * rgb[0] + 0.7152 * rgb[1] + 0.0722 * rgb[2];
    const double z = (0.0193 * rgb[0] + 0.1192 * rgb[1] + 0.9505 * rgb[2]) / 1.08883;
    auto f = [](double t) {
        return t > 216.0 / 24389.0 ? std::cbrt(t) : (24389.0 / 27.0 * t + 16.0) / 116.0;
    };
    return {116.0 * f(y) - 16.0, 500.0 * (f(x) - f(y)), 200.0 * (f(y) - f(z))};
}

double deltae(const sim::Colour &a, const sim::Colour &b, const Vision &v) {
    const Linear la = lab(seen(a, v)), lb = lab(seen(b, v));
    return std::hypot(la[0] - lb[0], la[1] - lb[1], la[2] - lb[2]);
}

} // namespace

TEST(ColourVisionTest, TheMeasureKnowsItsExtremes) {
    const Vision &normal = visions[0];
    EXPECT_NEAR(deltae({0, 0, 0}, {1, 1, 1}, normal), 100.0, 0.01);
    EXPECT_NEAR(deltae({1, 0, 0}, {1, 0, 0}, visions[1]), 0.0, 1e-9);
    // Red and green, the classic confusion, nearly one to a red-blind or a
    // green-blind eye, but far apart to the others.
    const sim::Colour red{0.8F, 0.3F, 0.1F}, green{0.45F, 0.5F, 0.1F};
    const double normaldistance = deltae(red, green, normal);
    EXPECT_GT(normaldistance, 20.0);
    EXPECT_LT(deltae(red, green, visions[1]), 0.6 * normaldistance);
    EXPECT_LT(deltae(red, green, visions[2]), 0.5 * normaldistance);
    EXPECT_GT(deltae(red, green, visions[3]), 0.7 * normaldistance);
    // Greyscale keeps only lightness.
    EXPECT_NEAR(lab(seen({0.2F, 0.9F, 0.4F}, visions[4]))[1], 0.0, 0.01);
}

// Every pair that is seen together and must be told apart: by colour under
// every vision, or else by a cue of shape; the second cue, where a pair
// has one, is read from the tables that draw it.
TEST(ColourVisionTest, PairsToTellApartStayApartForEveryEye) {
    const sim::Body central{{0, 0, 0}, {}, 1000.0, 1.0, {}},
        test{{10, 0, 0}, {0, 10, 0}, 1.0, 0.1, {}};
    const KickTriangle t{{10, 0, 0}, {0, 10, 0}, {1, 1, 0}, {1, 11, 0}};
    // The bodies as they start: the central body the larger.
    sim::applystart();
    sim::resetscene(sim::m1, sim::m2, sim::m3);
    const bool bodiesbysize = sim::m2.radius >= 1.5 * sim::m3.radius;
    const bool chartdashed = chartleveldash > 0.0F && chartlevelgap > 0.0F;
    for (const Theme theme : {Theme::dark, Theme::projector, Theme::contrast}) {
        const Palette &p = palette(theme);
        const auto drawn = [&](const sim::Colour &c, float alpha) {
            return over(c, alpha, p.background);
        };
        const sim::Colour orbit = drawn(p.orbit, p.orbitopacity);
        const sim::Colour preview = drawn(p.preview, p.previewopacity);
        const Arrow velocity = velocityarrow(test, p), pull = pullarrow(central, test, p);
        const std::array<Arrow, 3> triangle = trianglearrows(t, p);
        struct Pair {
            std::string what;
            sim::Colour a, b;
            bool secondcue; // they differ by a cue of shape as well
        };
        std::vector<Pair> pairs = {
            {"trail and predicted orbit", p.trail, orbit, false},
            {"oldest trail and predicted orbit", drawn(p.trail, p.trailoldest), orbit, false},
            // An arrow, not a line.
            {"kick arrow and predicted orbit", p.arrow, orbit, true},
            {"kick arrow and trail", p.arrow, p.trail, true},
            {"central body and test body", p.m2, p.m3, bodiesbysize},
            {"velocity and pull", velocity.colour, pull.colour, velocity.style != pull.style},
            {"velocity and kick arrow", velocity.colour, p.arrow,
             velocity.shaftwidth * 1.5 <= pointershaft},
            {"triangle: before and kick", triangle[0].colour, triangle[1].colour,
             triangle[0].style != triangle[1].style},
            {"triangle: before and after", triangle[0].colour, triangle[2].colour,
             triangle[0].style != triangle[2].style},
            {"triangle: kick and after", triangle[1].colour, triangle[2].colour,
             triangle[1].style != triangle[2].style},
            // Each level line labelled with its name.
            {"chart: periapsis and apoapsis lines", p.chartperiapsis, p.chartapoapsis, true},
            {"chart: distance line and periapsis line", p.trail, p.chartperiapsis, chartdashed},
            {"chart: distance line and apoapsis line", p.trail, p.chartapoapsis, chartdashed},
            // The goal's circles are dashed (the renderer), the orbit and
            // the trail solid; against the previews, dashed too, the colour
            // alone must do.
            {"goal's circles and predicted orbit", drawn(p.goal, p.goalopacity), orbit, true},
            {"goal's circles and trail", drawn(p.goal, p.goalopacity), p.trail, true},
            {"goal's circles and previews", drawn(p.goal, p.goalopacity), preview, false},
        };
        for (std::size_t i = 0; i < previewdashes.size(); ++i) {
            // The previews are dashed and the predicted orbit is solid.
            pairs.push_back(
                {"preview " + std::to_string(i) + " and predicted orbit", preview, orbit, true});
            pairs.push_back(
                {"preview " + std::to_string(i) + " and trail", preview, p.trail, true});
            for (std::size_t j = i + 1; j < previewdashes.size(); ++j) {
                pairs.push_back({"previews " + std::to_string(i) + " and " + std::to_string(j),
                                 preview, preview, previewdashes[i] != previewdashes[j]});
            }
        }
        for (const Pair &pair : pairs) {
            for (const Vision &v : visions) {
                const double d = deltae(pair.a, pair.b, v);
                EXPECT_TRUE(d >= apart || pair.secondcue)
                    << pair.what << " in the " << static_cast<int>(theme) << " look, " << v.name
                    << ": ΔE " << d << ", and no second cue";
            }
        }
    }
}

// The previews' dash patterns differ from each other by more than a
// little, and none is so sparse that its orbit fades away.
TEST(ColourVisionTest, EachPreviewHasADashPatternOfItsOwn) {
    for (std::size_t i = 0; i < previewdashes.size(); ++i) {
        const auto &d = previewdashes[i];
        EXPECT_GE((d[0] + d[2]) / (d[0] + d[1] + d[2] + d[3]), 0.3F) << i;
        for (std::size_t j = i + 1; j < previewdashes.size(); ++j) {
            const auto &e = previewdashes[j];
            float differ = 0.0F;
            for (std::size_t k = 0; k < 4; ++k) {
                differ += std::abs(d[k] - e[k]);
            }
            EXPECT_GE(differ, 1.0F) << i << " and " << j;
        }
    }
}
