#include "app/teaching/edgemarker.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <string>
#include <vector>

using app::edgemarker;
using app::EdgeMarker;
using app::ScreenRect;

namespace {

constexpr float width = 1280.0F, height = 1080.0F, inset = 20.0F;

// The way from the window's centre to a body at `clip`, as the screen
// shows it (y down).
float angleto(const glm::vec4 &clip) {
    return std::atan2(-clip.y * height, clip.x * width);
}

struct Case {
    std::string name;
    glm::vec4 clip;
    std::optional<glm::vec2> tip; // none: no marker
};

void check(const Case &c, const std::optional<EdgeMarker> &m) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(m.has_value(), c.tip.has_value());
    if (!m) {
        return;
    }
    EXPECT_NEAR(m->x, c.tip->x, 0.01);
    EXPECT_NEAR(m->y, c.tip->y, 0.01);
    EXPECT_NEAR(m->angle, angleto(c.clip), 1e-5) << "not pointing at the body";
}

// Exactly towards the corners of the border 20 pixels inside the window:
// 620 across and 520 up or down from the centre.
constexpr float cx = 1240.0F / 640.0F, cy = 1040.0F / 540.0F;

} // namespace

TEST(EdgeMarkerTest, OnTheBorderTowardsTheBodyAndNoneWhileItIsInView) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::vector<Case> cases{
        {"at the centre", {0, 0, 0, 1}, std::nullopt},
        {"near a corner, inside", {0.99F, -0.99F, 0, 1}, std::nullopt},
        {"far off but inside", {0.5F, 0.5F, 0, 2}, std::nullopt},
        {"just beyond the right edge", {1.01F, 0, 0, 1}, glm::vec2{1260, 540}},
        {"right", {3, 0, 0, 1}, glm::vec2{1260, 540}},
        {"left", {-3, 0, 0, 1}, glm::vec2{20, 540}},
        {"above", {0, 3, 0, 1}, glm::vec2{640, 20}},
        {"below", {0, -3, 0, 1}, glm::vec2{640, 1060}},
        {"right and a little up", {6, 1, 0, 2}, glm::vec2{1260, 540 - 270 * 620.0F / 1920}},
        {"top right", {cx, cy, 0, 1}, glm::vec2{1260, 20}},
        {"top left", {-2 * cx, 2 * cy, 0, 2 * 1}, glm::vec2{20, 20}},
        {"bottom left", {-cx, -cy, 0, 1}, glm::vec2{20, 1060}},
        {"bottom right", {3 * cx, -3 * cy, 0, 1}, glm::vec2{1260, 1060}},
        {"behind the camera, to the right", {1, 0, 0, -2}, glm::vec2{1260, 540}},
        {"behind the camera, up and left", {-cx, cy, 0, -0.5F}, glm::vec2{20, 20}},
        {"on the camera's plane", {0, 4, 0, 0}, glm::vec2{640, 20}},
        {"not a number", {nan, 0, 0, 1}, std::nullopt},
        {"infinitely far", {std::numeric_limits<float>::infinity(), 0, 0, 1}, std::nullopt},
    };
    for (const Case &c : cases) {
        check(c, edgemarker(c.clip, width, height, inset, {}));
    }
    // Straight behind the camera every side is as near: the bottom one.
    const auto behind = edgemarker({0, 0, 0, -1}, width, height, inset, {});
    ASSERT_TRUE(behind);
    EXPECT_NEAR(behind->x, 640, 0.01);
    EXPECT_NEAR(behind->y, 1060, 0.01);
    EXPECT_NEAR(behind->angle, M_PI / 2, 1e-6);
}

TEST(EdgeMarkerTest, NoneForAWindowTooSmallToHoldIt) {
    EXPECT_FALSE(edgemarker({3, 0, 0, 1}, 40, 1080, inset, {}));
    EXPECT_FALSE(edgemarker({3, 0, 0, 1}, 0, 0, inset, {}));
    EXPECT_FALSE(edgemarker({3, 0, 0, 1}, width, height, -1, {}));
}

// The panels as the window has them: the readout at the top left, the
// teaching tools at the right and the legend along the bottom.
TEST(EdgeMarkerTest, StopsShortOfThePanelsOnTheSameLine) {
    const std::vector<ScreenRect> panels{
        {10, 10, 410, 310}, {1000, 100, 1270, 900}, {400, 1020, 880, 1070}};
    const std::vector<Case> cases{
        {"right, before the tools", {3, 0, 0, 1}, glm::vec2{980, 540}},
        {"below, above the legend", {0, -3, 0, 1}, glm::vec2{640, 1000}},
        // The ray meets the readout's bottom edge (grown by the inset) first.
        {"top left, below the readout", {-cx, cy, 0, 1}, glm::vec2{640 - 620 * 210 / 520.0F, 330}},
        {"above: no panel in the way", {0, 3, 0, 1}, glm::vec2{640, 20}},
        {"in view behind a panel", {0.9F, 0, 0, 1}, std::nullopt},
    };
    for (const Case &c : cases) {
        check(c, edgemarker(c.clip, width, height, inset, panels));
    }
    // A panel over the centre cannot be kept clear of and is passed over.
    check(
        {"over the centre", {3, 0, 0, 1}, glm::vec2{1260, 540}},
        edgemarker({3, 0, 0, 1}, width, height, inset, std::vector<ScreenRect>{{0, 0, 900, 900}}));
}
