#include "teaching_fixture.h"

#include "app/play/step.h"
#include "sim/orbit.h"

#include <cmath>

using namespace app;
using apptest::Teaching;

namespace {
float distance() {
    return static_cast<float>(sim::mag(sim::m3.pos - sim::m2.pos));
}
} // namespace

TEST_F(Teaching, PlotKeepsTheLastTwentyTimeUnits) {
    // One sample every second step of 0.02: 501 samples span 20 units.
    EXPECT_EQ(distanceplot.capacity(), 501U);
    EXPECT_DOUBLE_EQ(distanceplot.spacing(), 0.04);
    EXPECT_DOUBLE_EQ((distanceplot.capacity() - 1) * distanceplot.spacing(), plotwindow);

    press("up"); // an ellipse, so the distance changes
    afterpacing();
    ASSERT_EQ(distanceplot.size(), 1U); // the first step gives the first sample
    EXPECT_EQ(distanceplot.sample(0), distance());
    std::vector<float> sampled{distance()};
    for (int step = 2; step <= 2500; ++step) {
        afterpacing();
        if (step % 2 == 1) {
            sampled.push_back(distance());
        }
    }
    ASSERT_EQ(distanceplot.size(), 501U);
    // The newest 501 samples, oldest first, across the ring's wrap.
    for (std::size_t i = 0; i < 501; ++i) {
        ASSERT_EQ(distanceplot.sample(i), sampled[sampled.size() - 501 + i]) << i;
    }
}

TEST_F(Teaching, PlotEmptiesOnResetAndStandsStillWhilePaused) {
    for (int i = 0; i < 40; ++i) {
        afterpacing();
    }
    EXPECT_EQ(distanceplot.size(), 20U);
    timecontrol.pause();
    afterpacing();
    EXPECT_EQ(distanceplot.size(), 20U);
    press("1");
    EXPECT_EQ(distanceplot.size(), 0U);
    EXPECT_TRUE(timecontrol.paused());
    timecontrol.resume();
    afterpacing();
    ASSERT_EQ(distanceplot.size(), 1U);
    EXPECT_EQ(distanceplot.sample(0), distance());
}

TEST_F(Teaching, ReferenceLinesAreThePredictedApsides) {
    press("up");
    const sim::OrbitElements bound = sim::orbitelements(sim::m2, sim::m3);
    const auto ref = plotreference(bound, false);
    ASSERT_TRUE(ref.has_value());
    EXPECT_NEAR(ref->periapsis, 10.0, 0.01);
    ASSERT_TRUE(ref->apoapsis.has_value());
    EXPECT_NEAR(*ref->apoapsis, 25.7, 0.05);
    EXPECT_FALSE(plotreference(bound, true).has_value()); // frozen

    afterpacing();
    // The scale fits the samples and both reference values.
    const PlotScale scale = plotscale(distanceplot, ref);
    EXPECT_EQ(scale.lo, 0.0F);
    EXPECT_GT(scale.hi, *ref->apoapsis);
    EXPECT_LT(scale.hi, 1.3 * *ref->apoapsis);

    press("up");
    press("up"); // escaping: no apoapsis line
    const auto open = plotreference(sim::orbitelements(sim::m2, sim::m3), false);
    ASSERT_TRUE(open.has_value());
    EXPECT_FALSE(open->apoapsis.has_value());

    sim::m3.vel = sim::m2.vel; // radial fall: degenerate, no lines
    EXPECT_FALSE(plotreference(sim::orbitelements(sim::m2, sim::m3), false).has_value());
}

TEST(DistancePlot, OddInputNeverBreaksIt) {
    DistancePlot plot{20.0, 0, 0.0}; // no usable spacing: one sample kept
    EXPECT_EQ(plot.capacity(), 1U);
    plot.stepped(std::nan(""));
    plot.stepped(1e300);
    plot.stepped(-5.0);
    EXPECT_EQ(plot.size(), 1U);
    const PlotScale scale = plotscale(plot, std::nullopt);
    EXPECT_TRUE(std::isfinite(scale.hi));
    EXPECT_GT(scale.hi, scale.lo);
}
