#include "app/display/overlay/overlayredraw.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using app::display::OverlayRedraw;
using app::display::OverlayView;

namespace {

// A view as the overlay shows it while the body orbits: both apsis labels
// on the screen.
OverlayView orbiting() {
    OverlayView v;
    v.fbwidth = 1280;
    v.fbheight = 1080;
    v.inputevents = 12;
    v.revision = 40;
    v.refreshes = 160;
    v.panels.lessonrevision = 3;
    v.labels.apsides = {app::ApsisLabel{{640.0F, 300.0F}, {0.0F, -1.0F}},
                        app::ApsisLabel{{200.0F, 700.0F}, {-0.6F, 0.8F}}};
    return v;
}

// The answers of `rule` to `frames` in turn, with nothing moving and the
// cache in place.
std::vector<bool> answers(OverlayRedraw &rule, const std::vector<OverlayView> &frames) {
    // The rule is taken by reference, so what it remembers carries over from one call of this
    // helper to the next.
    std::vector<bool> got;
    for (const OverlayView &v : frames) {
        got.push_back(rule.due(v, true));
    }
    return got;
}

} // namespace

TEST(OverlayRedrawTest, AChangeIsLaidOutTwiceThenTheCacheIsCopied) {
    OverlayRedraw rule;
    const OverlayView v = orbiting();
    // The first frame, one to settle, then copies for as long as nothing changes.
    EXPECT_EQ(answers(rule, {v, v, v, v}), (std::vector{true, true, false, false}));
    OverlayView w = v;
    ++w.refreshes;
    // The rule has settled on v by now, so the first true comes from the one field that differs.
    EXPECT_EQ(answers(rule, {w, w, w}), (std::vector{true, true, false}));
    // A change while settling starts the settling again; going back counts
    // as a change too.
    EXPECT_EQ(answers(rule, {v, w, w, w}), (std::vector{true, true, true, false}));
}

TEST(OverlayRedrawTest, EverythingShownCountsAsAChange) {
    struct Case {
        std::string what;
        std::function<void(OverlayView &)> change;
    };
    const std::vector<Case> cases = {
        {"window resized", [](OverlayView &v) { v.fbwidth = 1279; }},
        {"window resized in height", [](OverlayView &v) { v.fbheight = 720; }},
        {"pointer moved or key pressed", [](OverlayView &v) { ++v.inputevents; }},
        {"readout or text scale", [](OverlayView &v) { ++v.revision; }},
        {"tools' numbers taken afresh", [](OverlayView &v) { ++v.refreshes; }},
        {"lesson moved on", [](OverlayView &v) { ++v.panels.lessonrevision; }},
        {"paused", [](OverlayView &v) { v.panels.paused = true; }},
        {"speed", [](OverlayView &v) { v.panels.speed = app::Speed::quarter; }},
        {"previews turned on",
         [](OverlayView &v) { v.panels.views.set(app::View::previews, true); }},
        {"keyboard focus on a control", [](OverlayView &v) { v.panels.panelfocus = 0; }},
        {"pair frozen", [](OverlayView &v) { v.frozen = true; }},
        {"theme switched", [](OverlayView &v) { v.panels.theme = app::Theme::projector; }},
        {"language switched", [](OverlayView &v) { v.panels.language = app::Language::zh; }},
        {"volume", [](OverlayView &v) { v.panels.volume += 10; }},
        {"no sound device", [](OverlayView &v) { v.panels.nodevice = true; }},
        {"goal's attempt moved on", [](OverlayView &v) { ++v.panels.goalrevision; }},
        {"periapsis label moved a pixel",
         [](OverlayView &v) { v.labels.apsides[0]->at.x += 1.0F; }},
        {"apoapsis label moved a pixel", [](OverlayView &v) { v.labels.apsides[1]->at.y -= 1.0F; }},
        {"apoapsis label left the screen", [](OverlayView &v) { v.labels.apsides[1].reset(); }},
        {"escape banner", [](OverlayView &v) { v.labels.escapebanner = true; }},
        {"edge marker shown",
         [](OverlayView &v) {
             v.labels.marker = app::MarkerShown{{12.0F, 500.0F, 3.1F}, 80};
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        OverlayRedraw rule;
        const OverlayView before = orbiting();
        OverlayView after = before;
        c.change(after);
        EXPECT_EQ(answers(rule, {before, before, before, after, after, after}),
                  (std::vector{true, true, false, true, true, false}));
    }
}

// The labels count on whole pixels: a sway of the central body by less
// than a pixel, which turns the way a label goes out a little, leaves the
// cached picture in place; a pixel more, or another distance on the
// marker, lays it out afresh.
TEST(OverlayRedrawTest, TheLabelsCountOnWholePixels) {
    OverlayView v = orbiting();
    v.labels.marker = app::MarkerShown{{12.0F, 500.2F, 3.1F}, 80};
    struct Case {
        std::string what;
        std::function<void(OverlayView &)> change;
        bool due;
    };
    const std::vector<Case> cases = {
        {"periapsis label swayed", [](OverlayView &w) { w.labels.apsides[0]->at.x += 0.3F; },
         false},
        {"its way out turned",
         [](OverlayView &w) {
             w.labels.apsides[0]->out = {0.1F, -0.99F};
         },
         false},
        {"marker swayed and turned",
         [](OverlayView &w) {
             w.labels.marker->at.y -= 0.4F;
             w.labels.marker->at.angle += 0.01F;
         },
         false},
        {"marker's tip on the next pixel", [](OverlayView &w) { w.labels.marker->at.y += 0.4F; },
         true},
        {"marker's distance", [](OverlayView &w) { ++w.labels.marker->distance; }, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        OverlayRedraw rule;
        OverlayView after = v;
        c.change(after);
        EXPECT_EQ(answers(rule, {v, v, v, after}), (std::vector{true, true, false, c.due}));
    }
}

TEST(OverlayRedrawTest, AMissingCacheLaysItOutAtEveryFrame) {
    for (const bool cached : {true, false}) {
        SCOPED_TRACE(::testing::Message() << "cached " << cached);
        OverlayRedraw rule;
        const OverlayView v = orbiting();
        rule.due(v, cached);
        rule.due(v, cached); // settled
        for (int frame = 0; frame < 3; ++frame) {
            // With a cache the settled view gives false three times; without one it gives true
            // three times, as there is nothing to copy.
            EXPECT_EQ(rule.due(v, cached), !cached);
        }
    }
}
