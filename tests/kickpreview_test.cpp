#include "teaching_fixture.h"

#include "app/controls/keyinput.h"
#include "keykick.h"
#include "sim/orbit.h"

#include <algorithm>
#include <optional>

using namespace app;
using apptest::expectvec;
using apptest::Teaching;
using sim::Vec3;

namespace {

struct State {
    const char *name;
    Vec3 pos2, vel2, pos3, vel3;
};

// From the start state, and states where m2 is displaced and moving, so a
// direction taken relative to m2 instead of the scene would show.
const State states[] = {
    {"start", {}, {}, {}, {}}, // left as start-up sets it
    {"m2 displaced and moving", {3, -2, 1}, {0.5, 0.2, -0.1}, {0, 0, 5}, {3, 4, 0}},
    {"out of plane", {-1, 4, 2}, {0, 4, 0}, {6, -8, 3}, {-2, 1, 7}},
    {"slow, below the kick", {}, {0, 0.1, 0}, {10, 0, 0}, {0, 0.5, 0}},
};

void apply(const State &s) {
    if (std::string(s.name) == "start") {
        return;
    }
    sim::m2.pos = s.pos2;
    sim::m2.vel = s.vel2;
    sim::m3.pos = s.pos3;
    sim::m3.vel = s.vel3;
}

} // namespace

// The preview, the shared delta_v and the kick itself agree for every key
// and state: the orbit previewed is the orbit the kick leads to.
TEST_F(Teaching, PreviewAndKickUseTheSameDeltaV) {
    for (const State &s : states) {
        for (std::size_t k = 0; k < kicks.size(); ++k) {
            const char *key = kicks[k].key;
            SCOPED_TRACE(std::string(s.name) + " / " + key);
            SetUp();
            apply(s);
            const std::optional<Vec3> dv = kickdelta(key, sim::m3);
            ASSERT_TRUE(dv.has_value());
            const KickPreview preview = kickpreviews(sim::m2, sim::m3)[k];
            EXPECT_STREQ(preview.key, key);
            ASSERT_TRUE(preview.valid);
            EXPECT_EQ(preview.delta_v, *dv);
            const Vec3 before = sim::m3.vel;

            press(key);
            EXPECT_EQ(sim::m3.vel, before + *dv);
            const sim::OrbitElements after = sim::orbitelements(sim::m2, sim::m3);
            EXPECT_EQ(preview.orbit.energy, after.energy);
            EXPECT_EQ(preview.orbit.periapsis, after.periapsis);
            EXPECT_EQ(preview.orbit.apoapsis, after.apoapsis);
            EXPECT_EQ(preview.orbit.e, after.e);
            expectvec(preview.orbit.normal, after.normal, 0.0);
        }
    }
}

TEST_F(Teaching, PreviewsFromTheStartShowTheKnownOrbits) {
    std::array<KickPreviewPath, 4> paths;
    kickpreviewpaths(sim::m2, sim::m3, paths);
    // One prograde kick reaches about 25.7; one inward kick comes within
    // about 6.25; a retrograde kick from the start point drops inwards.
    EXPECT_NEAR(paths[0].preview.orbit.apoapsis, 25.7, 0.05);
    EXPECT_NEAR(paths[0].preview.orbit.periapsis, 10.0, 0.01);
    EXPECT_NEAR(paths[2].preview.orbit.periapsis, 6.25, 0.05);
    EXPECT_NEAR(paths[1].preview.orbit.apoapsis, 10.0, 0.01);
    EXPECT_LT(paths[1].preview.orbit.periapsis, 10.0);
    for (const KickPreviewPath &p : paths) {
        SCOPED_TRACE(p.preview.key);
        ASSERT_FALSE(p.points.empty());
        EXPECT_LE(sim::mag(p.label - sim::m2.pos), previewlabelradius);
    }
    // Each label is clear of the body, where all four orbits meet: the
    // prograde ellipse is labelled at its apoapsis, the retrograde one at
    // its periapsis across the central body.
    EXPECT_NEAR(sim::mag(paths[0].label - sim::m2.pos), 25.7, 0.05);
    EXPECT_NEAR(sim::mag(paths[1].label - sim::m2.pos), paths[1].preview.orbit.periapsis, 0.05);
    for (const KickPreviewPath &p : paths) {
        EXPECT_GT(sim::mag(p.label - sim::m3.pos), 10.0) << p.preview.key;
    }
}

TEST_F(Teaching, PreviewPathsFollowTheBodyAndEmptyWhenUndefined) {
    std::array<KickPreviewPath, 4> paths;
    kickpreviewpaths(sim::m2, sim::m3, paths);
    // Every orbit drawn, through the body where the kick would be made.
    for (const KickPreviewPath &p : paths) {
        ASSERT_GT(p.points.size(), 16U) << p.preview.key;
        double nearest = 1e9;
        for (const Vec3 &q : p.points) {
            EXPECT_TRUE(apptest::finite(q));
            nearest = std::min(nearest, sim::mag(q - sim::m3.pos));
        }
        EXPECT_LT(nearest, 0.5) << p.preview.key;
    }
    // On the central body no kick has an orbit: the storage is reused and
    // the stale points dropped.
    sim::m3.pos = sim::m2.pos;
    kickpreviewpaths(sim::m2, sim::m3, paths);
    for (const KickPreviewPath &p : paths) {
        EXPECT_TRUE(p.points.empty()) << p.preview.key;
    }
    EXPECT_EQ(paths[2].label, sim::m3.pos);
}
