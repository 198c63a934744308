// The overlay's labels as the frame places them (labelsshown.h): the
// apsis labels where the camera shows the apsides, the escape banner and
// the marker at the edge of the view, in the window the overlay last laid
// out; and the free view Whole orbit fits into, from the same layout.
#include "teaching_fixture.h"

#include "app/controls/commandqueue.h"
#include "app/frame/labelsshown.h"
#include "app/play/commands.h"
#include "app/scene/scene.h"
#include "sim/bodies.h"
#include "sim/orbit.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

using namespace app;
using apptest::Teaching;

namespace {

// A window of 1280 × 1080 as the overlay lays it out at a text size of
// 20 (so the marker keeps 12 pixels clear): the readout top left, the
// tools down the right and the legend along the foot.
const ScreenRect readoutpanel{0, 0, 340, 370}, toolspanel{990, 100, 1280, 860},
    legendplate{0, 1030, 1280, 1080};
OverlayLayout laidout(std::vector<ScreenRect> banners = {}) {
    return {1280, 1080, 20, {readoutpanel, toolspanel, legendplate}, std::move(banners), 1030};
}

class Labels : public Teaching {
  protected:
    FrameView take(const OverlayLayout &layout, bool overlay = true) {
        return takeframe({1280, 1080, overlay, 0.0, 0.0, 1.0F, layout}, store_);
    }
    // Where the camera shows `p` of the orbit's plane (z = 0) while it
    // looks down from +z at the origin, x to the right, y up, `range`
    // units from the middle to the window's top.
    static glm::vec2 seen(const sim::Vec3 &p, double range) {
        const double perunit = 540.0 / range;
        return {static_cast<float>(640.0 + p.x * perunit),
                static_cast<float>(540.0 - p.y * perunit)};
    }

  private:
    FrameStore store_;
};

} // namespace

// A prograde kick at the start: the body, 10 units right of the central
// body, is at periapsis, its label there and going out to the right; the
// apoapsis, 43 units to the left, lies off the window until the view zooms
// out, and both labels follow the zoom.
TEST_F(Labels, ApsisLabelsAreWhereTheCameraShowsTheApsides) {
    press("up");
    const double apoapsis = sim::orbitelements(sim::m2, sim::m3).apoapsis;
    for (const double range : {10.0, 20.0, 50.0}) {
        SCOPED_TRACE(::testing::Message() << "range " << range);
        scene.setrange(range);
        const LabelsShown shown = take(laidout()).labels;
        ASSERT_TRUE(shown.apsides[0]);
        const glm::vec2 want = seen({10, 0, 0}, range);
        EXPECT_NEAR(shown.apsides[0]->at.x, want.x, 0.01);
        EXPECT_NEAR(shown.apsides[0]->at.y, want.y, 0.01);
        EXPECT_NEAR(shown.apsides[0]->out.x, 1.0, 1e-4);
        EXPECT_NEAR(shown.apsides[0]->out.y, 0.0, 1e-4);
        const glm::vec2 far = seen({-apoapsis, 0, 0}, range);
        ASSERT_EQ(shown.apsides[1].has_value(), far.x >= 0) << "apoapsis at " << far.x;
        if (shown.apsides[1]) {
            EXPECT_NEAR(shown.apsides[1]->at.x, far.x, 0.05);
            EXPECT_NEAR(shown.apsides[1]->out.x, -1.0, 1e-4);
        }
        EXPECT_FALSE(shown.marker) << "the body is in view";
        EXPECT_FALSE(shown.escapebanner);
    }
}

// With the previews on, each kick's key stands where the camera shows its
// orbit's label point, inside the window; none before the first layout.
TEST_F(Labels, ThePreviewsKeysAreWhereTheCameraShowsThem) {
    setview(View::previews, true);
    const FrameView v = take(laidout());
    ASSERT_NE(v.previewpaths, nullptr);
    for (std::size_t i = 0; i < v.moving.previewkeys.size(); ++i) {
        SCOPED_TRACE(::testing::Message() << "kick " << i);
        const auto &key = v.moving.previewkeys[i];
        ASSERT_TRUE(key);
        const glm::vec2 want = seen((*v.previewpaths)[i].label, scene.range());
        EXPECT_NEAR(key->x, want.x, 0.01);
        EXPECT_NEAR(key->y, want.y, 0.01);
    }
    EXPECT_FALSE(take(OverlayLayout{}).moving.previewkeys[0]);
    setview(View::previews, false);
    EXPECT_FALSE(take(laidout()).moving.previewkeys[0]) << "the previews off";
}

// The body out of view: the marker on the border of the free view, on the
// way to the body, kept clear of the layout's panels (but not of a banner,
// as the overlay has always drawn it) and labelled with the distance;
// the escape banner once the body escapes. Nothing before the overlay's
// first layout, nor without the overlay.
TEST_F(Labels, TheMarkerStandsAtTheEdgeOfTheFreeViewTowardsTheBody) {
    scene.setrange(1.0); // the body 5400 pixels right of the middle
    struct Case {
        std::string what;
        OverlayLayout layout;
        bool overlay;
        std::optional<float> tipx; // the tip's, on the window's middle row
    };
    const ScreenRect banner{700, 500, 900, 580}; // across the way to the body
    const Case cases[] = {
        {"left of the tools' panel", laidout(), true, 990.0F - 12.0F},
        {"a banner is passed over", laidout({banner}), true, 990.0F - 12.0F},
        {"no panels: inside the window's edge", {1280, 1080, 20, {}, {}, 1030}, true, 1268.0F},
        {"before the first layout", OverlayLayout{}, true, std::nullopt},
        {"without the overlay", laidout(), false, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const LabelsShown shown = take(c.layout, c.overlay).labels;
        ASSERT_EQ(shown.marker.has_value(), c.tipx.has_value());
        if (c.tipx) {
            EXPECT_NEAR(shown.marker->at.x, *c.tipx, 0.01);
            EXPECT_NEAR(shown.marker->at.y, 540.0, 0.01);
            EXPECT_NEAR(shown.marker->at.angle, 0.0, 1e-4) << "pointing right, at the body";
            EXPECT_EQ(shown.marker->distance, 10);
        }
        EXPECT_FALSE(shown.escapebanner) << "a bound orbit";
    }

    // Four prograde kicks: the body escapes, the banner shows while it is
    // out of view, and the marker counts its distance out.
    for (int i = 0; i < 4; ++i) {
        press("up");
    }
    const FrameView escaped = take(laidout());
    ASSERT_TRUE(escaped.escaping);
    EXPECT_TRUE(escaped.labels.escapebanner);
    scene.setrange(20.0);
    EXPECT_FALSE(take(laidout()).labels.escapebanner) << "the body back in view";
}

// Whole orbit fits the orbit into the free view of the last frame the loop
// took (followframe), worked out from the overlay's layout: its panels and
// its banners. Before any layout, it fits the orbit from any side.
TEST_F(Labels, WholeOrbitFitsTheFreeViewOfTheLastFrame) {
    press("up");
    press("up");
    auto wholeorbit = [&](const OverlayLayout &layout) {
        scene.setrange(10.0);
        const FrameView v = take(layout);
        followframe(v);
        queuecontrol({ControlKind::wholeorbit});
        dispatchkeys({});
        return std::pair{v.free, scene.range()};
    };
    const auto [bare, anyside] = wholeorbit(OverlayLayout{});
    EXPECT_EQ(bare.width, 0.0F) << "no free view before the first layout";
    const auto [free, fitted] = wholeorbit(laidout());
    EXPECT_EQ(free.width, 1280.0F);
    EXPECT_EQ(free.inset, 12.0F);
    EXPECT_EQ(free.panels.size(), 3U);
    const ScreenRect banner{20, 400, 300, 700}; // where the apoapsis lies
    const auto [withbanner, fittedpast] = wholeorbit(laidout({banner}));
    ASSERT_EQ(withbanner.panels.size(), 4U);
    EXPECT_EQ(withbanner.panels[3].y1, banner.y1) << "the banner last";

    // The fit into the panels' free view, as fitrange finds it from the
    // camera Whole orbit started from.
    scene.setrange(10.0);
    const sim::OrbitElements el = sim::orbitelements(sim::m2, sim::m3);
    std::vector<sim::Vec3> points =
        sim::orbitpath(el, sim::m2.pos, std::max(sim::defaultpathradius, el.distance));
    points.push_back(sim::m2.pos);
    points.push_back(sim::m3.pos);
    const std::optional<double> want = fitrange(scene.camera, points, free);
    ASSERT_TRUE(want);
    EXPECT_DOUBLE_EQ(fitted, *want);
    EXPECT_NE(fitted, anyside);
    EXPECT_GT(fittedpast, fitted) << "the banner leaves less room";
}
