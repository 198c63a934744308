#include "app/scene/simplifypath.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

namespace {

using app::simplifypath;
using sim::Vec3;

// The largest distance from a point of `path` to the segment drawn in its
// place, and checks that the kept indices run from first to last.
double worstdeviation(const std::vector<Vec3> &path, const std::vector<std::size_t> &kept) {
    EXPECT_FALSE(kept.empty());
    EXPECT_EQ(kept.front(), 0U);
    EXPECT_EQ(kept.back(), path.size() - 1);
    double worst = 0.0;
    for (std::size_t m = 0; m + 1 < kept.size(); ++m) {
        EXPECT_LT(kept[m], kept[m + 1]);
        for (std::size_t k = kept[m]; k <= kept[m + 1]; ++k) {
            worst =
                std::max(worst, app::distancetosegment(path[k], path[kept[m]], path[kept[m + 1]]));
        }
    }
    return worst;
}

std::vector<Vec3> arc(double radius, std::size_t n, double turns) {
    std::vector<Vec3> p;
    for (std::size_t i = 0; i < n; ++i) {
        const double a = turns * 2.0 * M_PI * static_cast<double>(i) / static_cast<double>(n - 1);
        p.push_back({radius * std::cos(a), radius * std::sin(a), 0.1 * a});
    }
    return p;
}

TEST(SimplifyPath, StaysWithinToleranceAndDropsMostPointsOfASmoothPath) {
    struct Case {
        double radius;
        std::size_t points;
        double tolerance;
        std::size_t atmost; // points kept
    };
    // A trail as recorded (1000 points over about two turns) and finer or
    // coarser tolerances.
    for (const Case &c : {Case{10.0, 1000, 0.0074, 250}, Case{10.0, 1000, 0.001, 700},
                          Case{100.0, 2000, 0.05, 300}, Case{0.5, 500, 5e-4, 250}}) {
        const std::vector<Vec3> path = arc(c.radius, c.points, 2.0);
        std::vector<std::size_t> kept;
        simplifypath(
            path.size(), [&](std::size_t i) { return path[i]; }, c.tolerance, kept);
        EXPECT_LE(worstdeviation(path, kept), c.tolerance) << c.radius << " " << c.tolerance;
        EXPECT_LE(kept.size(), c.atmost) << c.radius << " " << c.tolerance;
    }
}

TEST(SimplifyPath, KeepsCornersEndsAndShortPaths) {
    // A kick bends the path: the corner stays exactly.
    std::vector<Vec3> bent;
    for (int i = 0; i <= 50; ++i) {
        bent.push_back({0.1 * i, 0.0, 0.0});
    }
    for (int i = 1; i <= 50; ++i) {
        bent.push_back({5.0, 0.1 * i, 0.0});
    }
    std::vector<std::size_t> kept;
    simplifypath(
        bent.size(), [&](std::size_t i) { return bent[i]; }, 0.01, kept);
    EXPECT_EQ(kept, (std::vector<std::size_t>{0, 50, 100}));

    for (std::size_t n : {0U, 1U, 2U}) {
        const std::vector<Vec3> path(n, Vec3{1.0, 2.0, 3.0});
        simplifypath(
            n, [&](std::size_t i) { return path[i]; }, 0.1, kept);
        EXPECT_EQ(kept.size(), n);
    }
}

TEST(SimplifyPath, SpansAreBoundedAndABadToleranceKeepsEverything) {
    std::vector<Vec3> line;
    for (int i = 0; i < 1000; ++i) {
        line.push_back({0.01 * i, 0.0, 0.0});
    }
    std::vector<std::size_t> kept;
    simplifypath(
        line.size(), [&](std::size_t i) { return line[i]; }, 0.1, kept, 64);
    EXPECT_EQ(kept.size(), 17U);                  // 999 steps in spans of at most 64
    EXPECT_LE(worstdeviation(line, kept), 1e-12); // the points dropped lie on the line

    // Repeated points (a frozen body) and tolerances that mean nothing.
    const std::vector<Vec3> still(20, Vec3{3.0, 3.0, 3.0});
    simplifypath(
        still.size(), [&](std::size_t i) { return still[i]; }, 0.1, kept);
    EXPECT_EQ(kept, (std::vector<std::size_t>{0, 19}));
    for (double bad : {0.0, -1.0, std::numeric_limits<double>::quiet_NaN(),
                       std::numeric_limits<double>::infinity()}) {
        simplifypath(
            still.size(), [&](std::size_t i) { return still[i]; }, bad, kept);
        EXPECT_EQ(kept.size(), still.size()) << bad;
    }
}

} // namespace
