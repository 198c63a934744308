#include "app/display/render/linepoints.h"
#include "app/scene/camera.h"
#include "app/teaching/kickpreview.h"
#include "sim/orbit.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace {

using app::display::appendgap;
using app::display::appendpoint;
using app::display::padends;
using app::display::pointfloats;
using app::display::startline;

// Point i of a buffer, counting the padding before the first as 0.
std::vector<float> pointat(const std::vector<float> &points, std::size_t i) {
    const auto from = points.begin() + static_cast<std::ptrdiff_t>(pointfloats * i);
    return {from, from + static_cast<std::ptrdiff_t>(pointfloats)};
}

std::vector<float> line(const std::vector<sim::Vec3> &path) {
    std::vector<float> points;
    startline(points);
    for (std::size_t i = 0; i < path.size(); ++i) {
        appendpoint(points, path[i], 0.5F, static_cast<float>(i + 1));
    }
    return points;
}

// The padding points are the joint's neighbours: across the join of a
// closed loop (its first point repeated at the end), else the end points
// themselves, so an open line's ends have no joint.
TEST(LinePoints, EndsArePaddedWithTheirNeighboursAcrossTheJoin) {
    const sim::Vec3 a{0, 0, 0}, b{1, 0, 0}, c{1, 1, 0}, d{0, 1, 0};
    struct Case {
        const char *what;
        std::vector<sim::Vec3> path;
        std::size_t before, after; // path indices the padding copies
    };
    const Case cases[] = {
        {"open", {a, b, c, d}, 0, 3},
        {"closed loop", {a, b, c, d, a}, 3, 1},
        {"two equal points are not a loop", {a, a}, 0, 1},
        {"one segment", {a, b}, 0, 1},
    };
    for (const Case &k : cases) {
        std::vector<float> points = line(k.path);
        padends(points);
        const std::size_t n = k.path.size();
        ASSERT_EQ(points.size(), pointfloats * (n + 2)) << k.what;
        const std::vector<float> full = line(k.path);
        EXPECT_EQ(pointat(points, 0), pointat(full, k.before + 1)) << k.what;
        EXPECT_EQ(pointat(points, n + 1), pointat(full, k.after + 1)) << k.what;
        for (std::size_t i = 1; i <= n; ++i) {
            EXPECT_EQ(pointat(points, i), pointat(full, i)) << k.what << " point " << i;
        }
    }
}

TEST(LinePoints, ALineOfFewerThanTwoPointsIsLeftAlone) {
    for (const std::vector<sim::Vec3> &path :
         {std::vector<sim::Vec3>{}, std::vector<sim::Vec3>{{1, 2, 3}}}) {
        std::vector<float> points = line(path);
        const std::vector<float> before = points;
        padends(points);
        EXPECT_EQ(points, before);
    }
}

// A gap repeats the last point and then the next, both of negative opacity,
// so that the two segments across it are not drawn; before any point it
// adds nothing.
TEST(LinePoints, GapIsMarkedByNegativeOpacityOnBothSides) {
    std::vector<float> points;
    startline(points);
    appendgap(points, {5, 5, 5});
    EXPECT_EQ(points.size(), pointfloats);

    appendpoint(points, {1, 2, 3}, 0.5F, 2.0F);
    appendgap(points, {4, 5, 6});
    ASSERT_EQ(points.size(), 4 * pointfloats);
    EXPECT_EQ(pointat(points, 2), (std::vector<float>{1, 2, 3, -1.0F, 2.0F}));
    EXPECT_EQ(pointat(points, 3), (std::vector<float>{4, 5, 6, -1.0F, 1.0F}));
}

} // namespace

namespace {

// The stretches of a line that are drawn, as {from, to} along x (for lines
// along the x axis), segments that join merged; a stretch of a single point
// counts too, so a dash lost or a gap filled shows.
std::vector<std::pair<float, float>> drawn(const std::vector<float> &points) {
    std::vector<std::pair<float, float>> out;
    const std::size_t n = points.size() / pointfloats - 1;
    for (std::size_t i = 1; i + 1 <= n; ++i) {
        const std::vector<float> a = pointat(points, i), b = pointat(points, i + 1);
        if (a[3] < 0.0F || b[3] < 0.0F) {
            continue;
        }
        if (!out.empty() && std::abs(out.back().second - a[0]) < 1e-5F) {
            out.back().second = b[0];
        } else {
            out.emplace_back(a[0], b[0]);
        }
    }
    for (auto &[from, to] : out) {
        from = std::round(from * 1000.0F) / 1000.0F;
        to = std::round(to * 1000.0F) / 1000.0F;
    }
    return out;
}

} // namespace

// A line cut into dashes: the pattern along the line from its start, across
// its corners and the gaps already in it, in the unit given.
TEST(LinePoints, DashesFollowThePatternAlongTheLine) {
    using app::display::DashLengths;
    using app::display::dashline;
    using Stretches = std::vector<std::pair<float, float>>;
    std::vector<float> withgap;
    startline(withgap);
    appendpoint(withgap, {0, 0, 0}, 1.0F);
    appendpoint(withgap, {4, 0, 0}, 1.0F);
    appendgap(withgap, {6, 0, 0});
    appendpoint(withgap, {6, 0, 0}, 1.0F);
    appendpoint(withgap, {10, 0, 0}, 1.0F);
    struct Case {
        const char *what;
        std::vector<float> points;
        DashLengths pattern;
        double unit;
        Stretches expected;
    };
    const Case cases[] = {
        {"even dashes",
         line({{0, 0, 0}, {10, 0, 0}}),
         {2, 1, 2, 1},
         1.0,
         Stretches{{0, 2}, {3, 5}, {6, 8}, {9, 10}}},
        {"the unit scales the pattern",
         line({{0, 0, 0}, {10, 0, 0}}),
         {2, 1, 2, 1},
         0.5,
         Stretches{{0, 1}, {1.5, 2.5}, {3, 4}, {4.5, 5.5}, {6, 7}, {7.5, 8.5}, {9, 10}}},
        {"dash and dot",
         line({{0, 0, 0}, {10, 0, 0}}),
         {3, 1, 1, 1},
         1.0,
         Stretches{{0, 3}, {4, 5}, {6, 9}}},
        {"across points in the middle of a dash",
         line({{0, 0, 0}, {1, 0, 0}, {2.5, 0, 0}, {10, 0, 0}}),
         {2, 1, 2, 1},
         1.0,
         Stretches{{0, 2}, {3, 5}, {6, 8}, {9, 10}}},
        {"a gap already there stays, the pattern running on",
         withgap,
         {3, 1, 3, 1},
         1.0,
         Stretches{{0, 3}, {6, 7}, {8, 10}}},
        {"no unit: as it was",
         line({{0, 0, 0}, {10, 0, 0}}),
         {2, 1, 2, 1},
         0.0,
         Stretches{{0, 10}}},
        {"no pattern: as it was",
         line({{0, 0, 0}, {10, 0, 0}}),
         {0, 0, 0, 0},
         1.0,
         Stretches{{0, 10}}},
    };
    for (const Case &c : cases) {
        std::vector<float> points = c.points;
        dashline(points, c.pattern, c.unit);
        EXPECT_EQ(drawn(points), c.expected) << c.what;
    }
}

namespace {

// The orbit of a test body 10 out from a central body of mass 1000 at the
// origin, moving across at `speed` in the xy plane: apoapsis ~1e7 at
// speed 14.1421, an escape above it.
std::vector<sim::Vec3> orbitat(double speed) {
    const sim::OrbitElements el = sim::orbitelements({10, 0, 0}, {0, speed, 0}, 1001.0);
    return sim::orbitpath(el, {0, 0, 0});
}

// The start camera (range 40, looking down on the orbit's plane), turned,
// then zoomed.
app::Camera view(double yaw, double pitch, double zoom) {
    app::Camera cam;
    cam.setrange(40.0);
    cam.rotate(yaw, pitch);
    cam.zoom(zoom);
    return cam;
}

app::display::DashView dashview(const app::Camera &cam, double aspect) {
    return {glm::dmat4(cam.projection(aspect) * cam.view()), cam.distance()};
}

std::size_t pointcount(const std::vector<float> &points) {
    return points.size() / pointfloats;
}

} // namespace

// A preview's dashed line, however long the orbit and however far the view
// is zoomed in or out or turned, has no more points than kpreviewpoints:
// only what is in view is dashed, and no dash in view is shorter than a
// fixed part of the window.
TEST(LinePoints, ADashedLineInViewHasBoundedPoints) {
    using app::display::dashline;
    using app::display::DashView;
    using app::display::maxdashcuts;
    constexpr std::size_t kpreviewpoints = 20000;
    const double nearparabolic = std::sqrt(1001.0 * (2.0 / 10.0 - 2.0 / (1e7 + 10.0)));
    const double quarter = std::acos(0.0);
    struct Case {
        const char *what;
        double speed;
        double yaw, pitch, zoom;
    };
    const Case cases[] = {
        {"the start circle at the start view", 10.0, 0, 0, 1},
        {"apoapsis 1e7 at the start view", nearparabolic, 0, 0, 1},
        {"apoapsis 1e7, 25 zoom-ins", nearparabolic, 0, 0, std::pow(0.8, 25)},
        {"apoapsis 1e7, 60 wheel clicks in", nearparabolic, 0, 0, std::pow(0.9, 60)},
        {"apoapsis 1e7, turned 90 degrees, 60 clicks in", nearparabolic, 0, quarter,
         std::pow(0.9, 60)},
        {"apoapsis 1e7, turned along its axis, 60 clicks in", nearparabolic, quarter, quarter,
         std::pow(0.9, 60)},
        {"apoapsis 1e7, zoomed out as far as it goes", nearparabolic, 0, 0, 1e9},
        {"apoapsis 1e7, turned, zoomed out to 1e5", nearparabolic, 0.3, quarter, 2500},
        {"an escape, turned, 60 clicks in", 20.0, 0.2, 1.3, std::pow(0.9, 60)},
    };
    for (const Case &c : cases) {
        const std::vector<sim::Vec3> path = orbitat(c.speed);
        ASSERT_GE(path.size(), 2U) << c.what;
        const app::Camera cam = view(c.yaw, c.pitch, c.zoom);
        for (const double aspect : {1.0, 1280.0 / 1080.0, 0.5}) {
            for (std::size_t k = 0; k < app::previewdashes.size(); ++k) {
                std::vector<float> points = line(path);
                std::vector<float> scratch;
                dashline(points, app::previewdashes[k], app::previewdashunit * cam.range(),
                         dashview(cam, aspect), scratch);
                EXPECT_LE(pointcount(points), 1 + 4 * path.size() + 3 * maxdashcuts) << c.what;
                EXPECT_LE(pointcount(points), kpreviewpoints)
                    << c.what << ", aspect " << aspect << ", pattern " << k << ", path of "
                    << path.size() << " points";
            }
        }
    }
}

// Where the whole line is in view, nearer than twice the view centre's
// depth, it is dashed exactly as without a view: the dashes look as they
// did at every usual zoom. Out of view nothing is drawn, and the dashes in
// view stay where they were as the view turns.
TEST(LinePoints, DashesInViewAreThoseOfTheWholeLine) {
    using app::display::dashline;
    using app::display::DashView;
    const std::vector<sim::Vec3> ellipse = orbitat(11.0); // apoapsis ~16
    for (const auto &[yaw, pitch] : {std::pair{0.0, 0.0}, {0.7, 0.4}, {2.0, 1.5}}) {
        const app::Camera cam = view(yaw, pitch, 1.0);
        for (std::size_t k = 0; k < app::previewdashes.size(); ++k) {
            const double unit = app::previewdashunit * cam.range();
            std::vector<float> whole = line(ellipse);
            dashline(whole, app::previewdashes[k], unit);
            std::vector<float> inview = line(ellipse);
            std::vector<float> scratch;
            dashline(inview, app::previewdashes[k], unit, dashview(cam, 1.0), scratch);
            EXPECT_EQ(inview, whole) << "pattern " << k << " from " << yaw << ", " << pitch;
        }
    }
    // A line along x from -100 to 100 seen zoomed in at its middle: what is
    // drawn lies within the view (and its margin), and is what the whole
    // line's dashes have there.
    const app::Camera close = view(0.0, 0.0, 0.05); // range 2
    std::vector<sim::Vec3> straight;
    for (int x = -100; x <= 100; x += 5) {
        straight.push_back({static_cast<double>(x), 0, 0});
    }
    std::vector<float> whole = line(straight);
    dashline(whole, {2, 1, 2, 1}, 0.1);
    std::vector<float> inview = line(straight);
    std::vector<float> scratch;
    dashline(inview, {2, 1, 2, 1}, 0.1, dashview(close, 1.0), scratch);
    const auto seen = drawn(inview);
    ASSERT_FALSE(seen.empty());
    EXPECT_GE(seen.front().first, -2.0F * 1.25F - 0.01F);
    EXPECT_LE(seen.back().second, 2.0F * 1.25F + 0.01F);
    const auto all = drawn(whole);
    for (std::size_t i = 1; i + 1 < seen.size(); ++i) {
        EXPECT_NE(std::find(all.begin(), all.end(), seen[i]), all.end())
            << "dash " << seen[i].first << " to " << seen[i].second;
    }
}
