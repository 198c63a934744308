#include "app/display/render/linepoints.h"

#include <gtest/gtest.h>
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
