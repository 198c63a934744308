#include "app/scene/display_objects.h"
#include "app/scene/simplifypath.h"
#include "app/scene/trailoverlap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

using app::Trail;
using app::TrailOverlap;

namespace {

constexpr double pi = std::numbers::pi;
// The demo's trail at its start view: a point every 0.04 time units on a
// circle of radius 10 at speed 10, a tenth of a pixel of tolerance.
constexpr double step = 0.04;
constexpr double tolerance = 0.0074;

sim::Vec3 oncircle(double t, double radius = 10.0) {
    return {radius * std::cos(t), radius * std::sin(t), 0.0};
}

// A trail of `count` points of the path `at(i)`, analysed point by point as
// the renderer would, with the trail's age fade.
struct Analysed {
    Trail trail{1, 1000};
    TrailOverlap overlap;
    std::vector<float> alpha;

    void record(std::size_t count, const std::function<sim::Vec3(std::size_t)> &at,
                double tol = tolerance) {
        for (std::size_t i = 0; i < count; ++i) {
            trail.positionupdated(at(i));
            overlap.update(trail, tol);
        }
        resolve();
    }
    void resolve() {
        const std::size_t n = trail.size();
        alpha.resize(n);
        for (std::size_t i = 0; i < n; ++i) {
            alpha[i] = 0.55F + 0.45F * static_cast<float>(i) / static_cast<float>(n - 1);
        }
        overlap.resolve(alpha);
    }
    std::size_t hiddencount() const {
        std::size_t h = 0;
        for (const char c : overlap.hidden()) {
            h += c != 0 ? 1 : 0;
        }
        return h;
    }
    // The largest distance of a hidden segment's start, middle or end from
    // the nearest drawn segment.
    double worstgap() const {
        const auto &hidden = overlap.hidden();
        double worst = 0.0;
        for (std::size_t i = 0; i < hidden.size(); ++i) {
            if (hidden[i] == 0) {
                continue;
            }
            const sim::Vec3 &a = trail.point(i), &b = trail.point(i + 1);
            const sim::Vec3 middle{0.5 * (a.x + b.x), 0.5 * (a.y + b.y), 0.5 * (a.z + b.z)};
            for (const sim::Vec3 &p : {a, middle, b}) {
                double nearest = 1e30;
                for (std::size_t s = 0; s < hidden.size(); ++s) {
                    if (hidden[s] == 0) {
                        nearest = std::min(
                            nearest, app::distancetosegment(p, trail.point(s), trail.point(s + 1)));
                    }
                }
                worst = std::max(worst, nearest);
            }
        }
        return worst;
    }
};

} // namespace

// On a closed orbit, everything older than the newest lap lies under it;
// the newest lap is drawn whole, with the opacity of all the laps under it.
TEST(TrailOverlapTest, OlderLapsOfAClosedOrbitHideUnderTheNewestDrawnWithTheirOpacity) {
    Analysed a;
    a.record(1600, [](std::size_t i) { return oncircle(step * static_cast<double>(i)); });
    ASSERT_EQ(a.trail.size(), 1000U);
    const auto &hidden = a.overlap.hidden();
    const std::size_t lap = static_cast<std::size_t>(2.0 * pi / step); // 157 points
    // The newest lap, and a little more, is drawn; nearly all the rest not.
    for (std::size_t i = hidden.size() - lap; i < hidden.size(); ++i) {
        EXPECT_EQ(hidden[i], 0) << "segment " << i;
    }
    EXPECT_GT(a.hiddencount(), hidden.size() - lap - 30);
    EXPECT_LE(a.worstgap(), tolerance);

    // Where the laps lie on top of each other, what is drawn builds up the
    // opacity of all of them: compare with every lap drawn at that angle.
    const std::size_t n = a.trail.size();
    for (std::size_t j = n - lap + 5; j < n - 5; j += 13) {
        const double angle = std::atan2(a.trail.point(j).y, a.trail.point(j).x);
        double through = 1.0; // how much of the background shows through all laps
        for (std::size_t i = 0; i + 1 < n; ++i) {
            const double ai = std::atan2(a.trail.point(i).y, a.trail.point(i).x);
            const double bi = std::atan2(a.trail.point(i + 1).y, a.trail.point(i + 1).x);
            double span = std::remainder(bi - ai, 2 * pi),
                   part = std::remainder(angle - ai, 2 * pi);
            if (part >= 0.0 && part < span) {
                const double f = part / span;
                through *= 1.0 - ((1 - f) * a.alpha[i] + f * a.alpha[i + 1]);
            }
        }
        const app::Layers &l = a.overlap.layers()[j];
        EXPECT_GT(l.layers, 5.0F) << "point " << j;
        EXPECT_NEAR(1.0 - std::pow(1.0 - l.alpha, l.layers), 1.0 - through, 2e-3) << "point " << j;
    }
}

// Paths that only come near themselves, or cross, keep their segments; a
// path that runs over itself hides the older way, but never farther than the
// tolerance from what is drawn.
TEST(TrailOverlapTest, HidesOnlyWhatLiesWithinTheToleranceOfWhatIsDrawn) {
    struct Case {
        std::string name;
        std::size_t count;
        std::function<sim::Vec3(std::size_t)> at;
        std::size_t fewest, most; // segments hidden
    };
    const auto t = [](std::size_t i) { return step * static_cast<double>(i); };
    const std::vector<Case> cases = {
        // Each lap three tolerances outside the last.
        {"spiral", 1000,
         [&](std::size_t i) { return oncircle(t(i), 10.0 + 3.0 * tolerance * t(i) / (2 * pi)); }, 0,
         0},
        // A lap turned a little each time, as an orbit that precesses: only
        // where two laps cross, nearly touching, do short stretches lie
        // within the tolerance of each other.
        {"precessing ellipse", 1000,
         [&](std::size_t i) {
             const double turn = 0.01 * t(i) / (2 * pi), a = t(i);
             const double x = 12.0 * std::cos(a) - 4.0, y = 9.0 * std::sin(a);
             return sim::Vec3{x * std::cos(turn) - y * std::sin(turn),
                              x * std::sin(turn) + y * std::cos(turn), 0.0};
         },
         1, 150},
        // Criss-crossing straight lines.
        {"zigzag", 1000,
         [&](std::size_t i) {
             const double s = std::fmod(t(i), 4.0);
             return sim::Vec3{s < 2.0 ? s : 4.0 - s, 0.3 * t(i) - (s < 2.0 ? 0.0 : 1.0), 0.0};
         },
         0, 0},
        // Out and back along one line.
        {"back and forth", 1000,
         [&](std::size_t i) {
             const double s = std::fmod(t(i), 8.0);
             return sim::Vec3{s < 4.0 ? s : 8.0 - s, 0.0, 0.0};
         },
         700, 999},
        // Creeping far slower than the tolerance per point.
        {"crawl", 1000,
         [&](std::size_t i) {
             return sim::Vec3{0.1 * tolerance * static_cast<double>(i), 0, 0};
         },
         100, 999},
        // Not in the plane of the others.
        {"tilted circle", 1000,
         [&](std::size_t i) {
             const sim::Vec3 p = oncircle(t(i));
             return sim::Vec3{p.x, p.y * 0.6, p.y * 0.8};
         },
         800, 999},
    };
    for (const Case &c : cases) {
        Analysed a;
        a.record(c.count, c.at);
        EXPECT_GE(a.hiddencount(), c.fewest) << c.name;
        EXPECT_LE(a.hiddencount(), c.most) << c.name;
        EXPECT_LE(a.worstgap(), tolerance * (1 + 1e-9)) << c.name;
        EXPECT_EQ(a.overlap.hidden().back(), 0) << c.name << ": the newest segment is drawn";
    }
}

// Emptying the trail, a tolerance that is no use, or a trail too short to
// overlap leave everything drawn as it is.
TEST(TrailOverlapTest, EmptiedTrailOrNoToleranceHidesNothing) {
    const auto circle = [](std::size_t i) { return oncircle(step * static_cast<double>(i)); };
    Analysed a;
    a.record(800, circle);
    ASSERT_GT(a.hiddencount(), 0U);
    a.trail.clear();
    a.record(100, [](std::size_t i) { return sim::Vec3{0.1 * static_cast<double>(i), 0, 0}; });
    EXPECT_EQ(a.hiddencount(), 0U);
    for (const app::Layers &l : a.overlap.layers()) {
        EXPECT_EQ(l.layers, 1.0F);
    }
    for (const double bad : {0.0, -1.0, std::nan(""), HUGE_VAL}) {
        Analysed b;
        b.record(800, circle, bad);
        EXPECT_EQ(b.hiddencount(), 0U) << bad;
        EXPECT_EQ(b.overlap.layers().size(), 800U);
    }
    // A different tolerance later is taken up: far finer, nothing lies
    // within it of the newest lap, whose points sit between the older ones.
    a.trail.clear();
    a.record(800, circle);
    ASSERT_GT(a.hiddencount(), 0U);
    a.overlap.update(a.trail, 1e-9);
    a.resolve();
    EXPECT_EQ(a.hiddencount(), 0U);
}
