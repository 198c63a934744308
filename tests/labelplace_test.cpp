/*
 * Checks how free space is found among overlay panels, how labels are put into that space, and
 * where a chart's two level labels go. The tables name each case, so a failure says which layout
 * broke. The placing cases take their free rectangles from the same search that the first test
 * checks, so a fault there shows up in both. Beyond the expected coordinates, the loops test
 * general rules: clear of panels, clear of earlier labels, inside the bounds. Coordinates are
 * pixels with y growing downwards.
 */
#include "app/teaching/chartlabels.h"
#include "app/teaching/labelplace.h"

#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <string>
#include <vector>

using app::ChartLabels;
using app::ChartLabelsAsk;
using app::LabelAsk;
using app::ScreenRect;

namespace {

// A window of 1280 × 1080 with the readout at the top left, the tools at
// the right and the legend along the bottom, as the overlay lays them out.
const ScreenRect readout{8, 8, 340, 370}, tools{990, 8, 1272, 1040}, legend{20, 970, 950, 1072};
// The gap kept from panels and window edges. It accounts for the expected numbers below: the
// readout ends at x = 340, so free space starts at 352; the tools start at 990, so it ends at 978;
// the legend starts at y = 970, so it ends at 958.
constexpr float margin = 12.0F;

// Text lets one EXPECT_EQ compare four coordinates and print them on failure. An empty rectangle
// shows as zeros, which is how the cases below expect "nothing free".
std::string show(const ScreenRect &r) {
    return std::to_string(r.x0) + "," + std::to_string(r.y0) + " " + std::to_string(r.x1) + "," +
           std::to_string(r.y1);
}

TEST(FreeRect, TheLargestRectangleClearOfThePanels) {
    // NaN compares false with everything, so a simple "too small" test would let it through; the
    // cases put it in a size and in a panel.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        std::string what;
        float width, height;
        std::vector<ScreenRect> panels;
        ScreenRect free;
        // A point the rectangle must contain. Without one, or with one that no free rectangle can
        // hold, the largest is expected.
        std::optional<glm::vec2> around = std::nullopt;
    };
    // With the three panels, the space right of the readout is 626 × 946 = 592196 and the space
    // under it 966 × 576 = 556416. The first therefore wins on area, and the second is found only
    // by asking round a point inside it.
    const std::vector<Case> cases{
        {"no panels: the window inside its margin", 800, 600, {}, {12, 12, 788, 588}},
        {"a panel at the left: the part right of it",
         800,
         600,
         {{0, 0, 200, 600}},
         {212, 12, 788, 588}},
        {"the readout, the tools and the legend: between the readout and the tools",
         1280,
         1080,
         {readout, tools, legend},
         {352, 12, 978, 958}},
        {"round a point under the readout: the part under it",
         1280,
         1080,
         {readout, tools, legend},
         {12, 382, 978, 958},
         glm::vec2{200, 600}},
        {"round a point under a panel: the largest of all",
         1280,
         1080,
         {readout, tools, legend},
         {352, 12, 978, 958},
         glm::vec2{100, 100}},
        {"a panel over all of it", 800, 600, {{0, 0, 800, 600}}, {}},
        {"a window smaller than its margins", 20, 20, {}, {}},
        {"unusable sizes", nan, 600, {}, {}},
        {"an unusable panel is passed over", 800, 600, {{nan, 0, 200, 600}}, {12, 12, 788, 588}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const ScreenRect got = app::freerect(c.width, c.height, margin, c.panels, c.around);
        EXPECT_EQ(show(got), show(c.free));
        for (const ScreenRect &p : c.panels) {
            const ScreenRect grown{p.x0 - margin, p.y0 - margin, p.x1 + margin, p.y1 + margin};
            // The free rectangle may touch a grown panel, as at x = 352, so shared edges must not
            // count as overlap. In the fully covered case the all-zero result lies within the
            // grown panel, so an empty rectangle must overlap nothing.
            EXPECT_FALSE(app::rectsoverlap(got, grown)) << "over the panel " << show(p);
        }
    }
}

// A label of 80 × 20, keeping 6 pixels from its anchor, going out to the
// right unless told.
LabelAsk ask(glm::vec2 at, glm::vec2 out = {1.0F, 0.0F}) {
    // The label is centred across its direction: from (500, 500) going right it spans x 506 to 586
    // and y 490 to 510. Going up from (500, 700) its top is 700 - 6 - 20 = 674.
    return {at, out, {80.0F, 20.0F}, 6.0F};
}

TEST(PlaceLabels, EachClearOfThePanelsAndTheLabelsBeforeIt) {
    const std::vector<ScreenRect> panels{readout, tools, legend};
    // Between the readout and the tools, and under the readout.
    const std::vector<ScreenRect> frees{
        app::freerect(1280, 1080, margin, panels),
        app::freerect(1280, 1080, margin, panels, glm::vec2{200, 600})};
    struct Case {
        std::string what;
        std::vector<LabelAsk> asks;
        // Where each stands (none: left out); a place of none is only
        // checked to be clear, inside the free rectangle and not outward.
        std::vector<std::optional<ScreenRect>> at;
        // Kept apart from the expected place, because a place of none stands both for a label left
        // out and for one whose exact position is not fixed.
        std::vector<bool> placed;
    };
    // Outward from x = 930 would span 936 to 1016, across the tools' edge at 990; from x = 20
    // going left it would span -66 to 14, off the window. The anchor at (200, 600) gives x 206 to
    // 286, left of the first free rectangle, so only the second can take it.
    const std::vector<Case> cases{
        {"in the open: outward, as asked",
         {ask({500, 500}), ask({500, 700}, {0.0F, -1.0F})},
         {ScreenRect{506, 490, 586, 510}, ScreenRect{460, 674, 540, 694}},
         {true, true}},
        {"outward would cover the tools' panel: another side",
         {ask({930, 500})},
         {std::nullopt},
         {true}},
        {"two labels at the same anchor: the second beside the first",
         {ask({600, 600}), ask({600, 600})},
         {ScreenRect{606, 590, 686, 610}, std::nullopt},
         {true, true}},
        {"at the window's edge, going out past it: turned back in",
         {ask({20, 600}, {-1.0F, 0.0F})},
         {std::nullopt},
         {true}},
        {"an anchor under a panel, no place near it free: left out",
         {ask({150, 150})},
         {std::nullopt},
         {false}},
        {"an anchor in the second free rectangle: placed there",
         {ask({200, 600})},
         {ScreenRect{206, 590, 286, 610}},
         {true}},
        {"unusable anchor: left out",
         {ask({std::numeric_limits<float>::quiet_NaN(), 500})},
         {std::nullopt},
         {false}},
        {"no way out given: to the right",
         {ask({500, 500}, {0.0F, 0.0F})},
         {ScreenRect{506, 490, 586, 510}},
         {true}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const auto got = app::placelabels(c.asks, panels, frees);
        // Results match the asks by index, with an empty entry for a label left out; the loop
        // relies on this.
        ASSERT_EQ(got.size(), c.asks.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            SCOPED_TRACE(i);
            ASSERT_EQ(got[i].has_value(), c.placed[i]);
            if (!got[i]) {
                continue;
            }
            if (c.at[i]) {
                EXPECT_EQ(show(*got[i]), show(*c.at[i]));
            } else {
                // labelat gives the spot straight along the asked direction, which these cases
                // make unusable.
                EXPECT_NE(show(*got[i]), show(app::labelat(c.asks[i], c.asks[i].out)))
                    << "outward, where it should not be";
            }
            // The label must fit whole in one of the free rectangles; lying partly in each is not
            // enough.
            EXPECT_TRUE(app::rectinside(*got[i], frees[0]) || app::rectinside(*got[i], frees[1]))
                << show(*got[i]);
            for (const ScreenRect &p : panels) {
                EXPECT_FALSE(app::rectsoverlap(*got[i], p)) << "over the panel " << show(p);
            }
            // Looking only at earlier labels still compares each pair once.
            for (std::size_t j = 0; j < i; ++j) {
                if (got[j]) {
                    EXPECT_FALSE(app::rectsoverlap(*got[i], *got[j])) << "over label " << j;
                }
            }
        }
    }
}

// The anchor lies inside the 60 × 60 rectangle, but a label 80 wide cannot fit there. No panels
// are passed, so the free rectangle alone must rule it out.
TEST(PlaceLabels, NoRoomAtAll) {
    // A free rectangle smaller than the label, or none: nothing placed.
    for (const ScreenRect &free : {ScreenRect{0, 0, 60, 60}, ScreenRect{}}) {
        SCOPED_TRACE(show(free));
        const std::vector<LabelAsk> asks{ask({30, 30})};
        EXPECT_FALSE(app::placelabels(asks, {}, std::vector<ScreenRect>{free})[0]);
    }
}

TEST(ChartLabels, TheLevelsLabelsNeverOverprint) {
    // A chart 80 pixels tall from y = 100, labels 16 pixels tall.
    struct Case {
        std::string what;
        float periapsis;
        // None for an open orbit, which has no apoapsis to label.
        std::optional<float> apoapsis;
        bool same;
        ChartLabels at;
    };
    // Expected values are label tops. Periapsis normally sits one pixel under its line (160 gives
    // 161), apoapsis a label's height above its own (120 gives 104). At the foot, 179 + 16 would
    // pass 180, so periapsis stops at 164 and pushes apoapsis up to 148. At the top, apoapsis
    // stops at 100 and pushes periapsis down to 116.
    const std::vector<Case> cases{
        {"far apart: apoapsis over its line, periapsis under its own",
         160,
         120,
         false,
         {161, 104, false}},
        {"a circle: one label for both", 150, 150, true, {151, std::nullopt, true}},
        {"a circle at the chart's foot: one label, over the line",
         178,
         178,
         true,
         {162, std::nullopt, true}},
        {"nearly a circle at the foot: one over the other", 178, 176, false, {164, 148, false}},
        {"nearly a circle at the top: one over the other", 106, 104, false, {116, 100, false}},
        {"open: periapsis alone", 120, std::nullopt, false, {121, std::nullopt, false}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const ChartLabels got = app::chartlabels({100, 180, c.periapsis, c.apoapsis, 16, c.same});
        EXPECT_EQ(got.joined, c.at.joined);
        EXPECT_FLOAT_EQ(got.periapsis, c.at.periapsis);
        EXPECT_EQ(got.apoapsis.has_value(), c.at.apoapsis.has_value());
        if (got.apoapsis && c.at.apoapsis) {
            EXPECT_FLOAT_EQ(*got.apoapsis, *c.at.apoapsis);
        }
        if (got.apoapsis) {
            // Tops exactly one label height apart, as in the nearly circular cases, touch without
            // overlapping.
            EXPECT_GE(std::abs(*got.apoapsis - got.periapsis), 16.0F) << "the labels overprint";
        }
        // Periapsis is wrapped in an optional so that both tops share a type and one loop can
        // check them, skipping a missing apoapsis.
        for (const auto top : {std::optional<float>(got.periapsis), got.apoapsis}) {
            if (top) {
                EXPECT_GE(*top, 100.0F);
                EXPECT_LE(*top + 16.0F, 180.0F);
            }
        }
    }
}

} // namespace
