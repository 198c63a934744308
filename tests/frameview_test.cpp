#include "teaching_fixture.h"

#include "app/controls/panelfocus.h"
#include "app/controls/panelkeys.h"
#include "app/frame/colourkey.h"
#include "app/frame/frameview.h"
#include "app/frame/picture.h"
#include "app/play/hostlink.h"
#include "app/play/step.h"
#include "app/scene/scene.h"
#include "app/scene/sound.h"
#include "app/teaching/goalplay.h"
#include "sim/integrator.h"

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

using namespace app;
using apptest::Teaching;

// The kick previews are worked out where they show: their numbers with the
// switch on and the pair moving, their paths only with the overlay too.
TEST_F(Teaching, PreviewsOnlyWhereTheyShow) {
    struct Case {
        bool overlay, switchon;
        int kicksdown; // five retrograde kicks freeze the pair
        bool paths, numbers;
    };
    const Case cases[] = {
        {true, true, 0, true, true},
        {false, true, 0, false, true},
        {true, false, 0, false, false},
        {true, true, 5, false, false},
    };
    for (const Case &c : cases) {
        SetUp();
        setview(View::previews, c.switchon);
        for (int i = 0; i < c.kicksdown; ++i) {
            press("down");
        }
        for (int i = 0; c.kicksdown > 0 && !sim::isfrozen() && i < 1000; ++i) {
            sim::rkstep();
        }
        FrameStore store;
        const FrameView v = takeframe({640, 480, c.overlay, 0.0, 0.0, 1.0F}, store);
        EXPECT_EQ(v.previewpaths != nullptr, c.paths);
        EXPECT_EQ(v.numbers->previews.has_value(), c.numbers);
        EXPECT_EQ(v.frozen, c.kicksdown > 0);
        if (c.paths) {
            for (const KickPreviewPath &p : *v.previewpaths) {
                EXPECT_GT(p.points.size(), 2U);
            }
        }
    }
}

// The frame reads the program's objects as they stand, and its picture is
// made from it.
TEST_F(Teaching, FrameShowsTheProgramsObjects) {
    press("up");
    queuecontrol({ControlKind::togglepause});
    dispatchkeys({});
    const FrameView v = frame();
    EXPECT_TRUE(v.camera.view() == scene.camera.view());
    EXPECT_EQ(v.camera.range(), scene.camera.range());
    EXPECT_TRUE(v.bodies[2].shown);
    EXPECT_EQ(v.bodies[2].pos, sim::m3.pos);
    EXPECT_EQ(v.pointer.axis, pointer.axis);
    EXPECT_TRUE(v.paused);
    const sim::OrbitElements el = sim::orbitelements(sim::m2, sim::m3);
    EXPECT_EQ(v.orbit.apoapsis, el.apoapsis);
    ASSERT_TRUE(v.periapsis && v.apoapsis) << "an ellipse's apsides are marked";
    EXPECT_EQ(*v.apoapsis, *sim::apoapsispoint(el, sim::m2.pos));
    EXPECT_NEAR(v.distance, 10.0, 1e-9);
    const Picture p{v, v};
    EXPECT_EQ(p.scene.bodies[2].pos, sim::m3.pos);
    EXPECT_EQ(p.scene.pointer, pointer);
    EXPECT_EQ(p.scene.triangle, lesson.triangle);
}

// With time stopped nothing moves, so a frame is drawn only where the
// redraw key (picture.h) sees what the frame shows change: a change made
// through any door shows in it, whether or not the window had input.
TEST_F(Teaching, WithTimeStoppedAChangeThroughAnyDoorIsDrawn) {
    const auto control = [](std::string_view id) {
        for (std::size_t i = 0; i < panelcontrols.size(); ++i) {
            if (panelcontrols[i].id == id) {
                return i;
            }
        }
        ADD_FAILURE() << "no control " << id;
        return panelcontrols.size();
    };
    const auto message = [](const std::string &fields) {
        const std::string text = R"({"version":1,)" + fields + "}";
        takehostmessage(text, text.size(), 1000.0);
        carryouthostmessages();
    };
    struct Case {
        const char *door;
        std::function<void()> act;
        std::function<bool()> done; // the change happened
    };
    const auto speed4 = [] { return timecontrol.speed() == Speed::times4; };
    const Case cases[] = {
        {"a key on the focused speed",
         [&] {
             focuskeys({spacekey});
             dispatchkeys({spacekey});
         },
         speed4},
        {"a panel button",
         [] {
             queuecontrol({ControlKind::setspeed, nullptr, Speed::times4});
             dispatchkeys({});
         },
         speed4},
        {"the page's speed control",
         [&] {
             presscontrol(control("speed-4"));
             dispatchkeys({});
         },
         speed4},
        {"a course page's speed", [&] { message(R"("type":"speed","speed":"speed-4")"); }, speed4},
        {"a course page's language", [&] { message(R"("type":"language","language":"de")"); },
         [] { return language() == Language::de; }},
        {"the page's Louder",
         [&] {
             presscontrol(control("louder"));
             dispatchkeys({});
         },
         [] { return soundsettings.volume == 60; }},
        {"Tab", [] { focuskeys({tabkey}); },
         [&] { return panelfocus == static_cast<int>(control("speed-4")) + 1; }},
        {"the page's focus", [&] { panelfocus = static_cast<int>(control("speed-1/4")); },
         [&] { return panelfocus == static_cast<int>(control("speed-1/4")); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.door);
        SetUp();
        openhostlink();
        takehostreplies();
        queuecontrol({ControlKind::togglepause});
        dispatchkeys({});
        panelfocus = static_cast<int>(control("speed-4")); // as Tab or the page left it
        const FrameView before = frame();
        ASSERT_TRUE(before.paused);
        EXPECT_EQ((Picture{before, before}), (Picture{frame(), frame()})) << "still: no redraw";
        c.act();
        ASSERT_TRUE(c.done());
        const FrameView after = frame();
        EXPECT_TRUE(after.paused);
        EXPECT_NE((Picture{before, before}), (Picture{after, after}));
        takehostreplies();
    }
}

// The frame works out what the renderer draws of the predicted orbit and
// of the goal's circles: the orbit's path, with the overlay and the pair
// moving, on the orbit; each circle's dashes in its plane, on the two
// edges of its band (its one edge where the band is thin on the screen),
// a circle drawn once however many targets have it.
TEST_F(Teaching, FrameHoldsThePredictedOrbitAndTheGoalsCirclesAsDrawn) {
    setview(View::goals, true);
    press("up");
    const FrameView v = frame();
    ASSERT_GT(v.orbitpath.size(), 2U);
    for (const sim::Vec3 &p : v.orbitpath) {
        const double r = sim::mag(p - sim::m2.pos);
        EXPECT_GE(r, v.orbit.periapsis * (1.0 - 1e-9));
        EXPECT_LE(r, v.orbit.apoapsis * (1.0 + 1e-9));
    }
    // Through both apsides, where the beads mark them.
    ASSERT_TRUE(v.periapsis && v.apoapsis);
    for (const sim::Vec3 &apsis : {*v.periapsis, *v.apoapsis}) {
        double nearest = 1e300;
        for (const sim::Vec3 &p : v.orbitpath) {
            nearest = std::min(nearest, sim::mag(p - apsis));
        }
        EXPECT_LT(nearest, 0.01 * v.orbit.apoapsis);
    }
    EXPECT_TRUE(frame(false).orbitpath.empty()) << "no prediction without the overlay";

    ASSERT_FALSE(v.goalrings.empty());
    ASSERT_EQ(v.goalringdashes.size(), v.goalrings.size());
    for (std::size_t i = 0; i < v.goalrings.size(); ++i) {
        SCOPED_TRACE(i);
        const GoalRing &ring = v.goalrings[i];
        const GoalRingDashes &drawn = v.goalringdashes[i];
        bool again = false;
        for (std::size_t j = 0; j < i; ++j) {
            again = again || (v.goalrings[j].radius == ring.radius &&
                              v.goalrings[j].tolerance == ring.tolerance);
        }
        EXPECT_EQ(drawn.drawn, !again);
        if (again) {
            continue;
        }
        const std::size_t n = drawn.dashes.size();
        ASSERT_TRUE(n == 48 || n == 96) << n << " dashes";
        for (std::size_t d = 0; d < n; ++d) {
            const double radius = n == 48  ? ring.radius
                                  : d < 48 ? ring.radius - ring.tolerance
                                           : ring.radius + ring.tolerance;
            ASSERT_EQ(drawn.dashes[d].size(), 5U);
            for (const sim::Vec3 &p : drawn.dashes[d]) {
                EXPECT_NEAR(sim::mag(p - ring.centre), radius, 1e-9);
                EXPECT_NEAR(sim::dot(p - ring.centre, ring.normal), 0.0, 1e-9);
            }
        }
    }
}

// The vectors are worked out only while their view is on and the pair
// moves: the velocity, the pull, then the last kick's triangle.
TEST_F(Teaching, VectorsOnlyWhileShown) {
    EXPECT_TRUE(frame().vectors.empty());
    setview(View::vectors, true);
    EXPECT_EQ(frame().vectors.size(), 2U);
    press("left");
    const FrameView v = frame();
    ASSERT_EQ(v.vectors.size(), 5U);
    EXPECT_EQ(v.vectors[0].axis, sim::m3.vel * velocityscale);
    EXPECT_EQ(v.vectors[4].axis, lesson.triangle->after * velocityscale);
}

// The panels' numbers stand still between their takes, four a second, but
// follow a key, a switch of view or of language at once.
TEST_F(Teaching, PanelNumbersAreTakenFourTimesASecondAndAtOnceAfterAKey) {
    FrameStore store;
    auto take = [&store](double now) {
        return takeframe({640, 480, true, now, 150.0, 1.0F}, store).numbers->taken;
    };
    const unsigned long long first = take(0.0);
    for (int i = 0; i < 10; ++i) {
        afterpacing();
    }
    EXPECT_EQ(take(0.1), first) << "too soon";
    EXPECT_EQ(take(0.26), first + 1);
    press("up");
    EXPECT_EQ(take(0.27), first + 2) << "a kick shows at once";
    setview(View::energy, true);
    EXPECT_EQ(take(0.28), first + 3) << "a view switched on shows at once";
    EXPECT_EQ(take(0.29), first + 3);
    const FrameView v = takeframe({640, 480, true, 0.3, 150.0, 1.0F}, store);
    EXPECT_EQ(v.numbers->energy.total, energybars(v.orbit).total);
    EXPECT_EQ(readoutvalue(v.numbers->readout, Text::apoapsis),
              readoutvalue(makereadout(v.orbit, lesson, 150.0, false), Text::apoapsis));

    // Pause and Resume show in the steps/s at once, whatever pace the loop
    // last measured.
    const auto stepspersecond = [&store](double now) {
        return readoutvalue(takeframe({640, 480, true, now, 150.0, 1.0F}, store).numbers->readout,
                            Text::stepspersecond);
    };
    const auto pace = [&v](double persecond) {
        return readoutvalue(makereadout(v.orbit, lesson, persecond, false), Text::stepspersecond);
    };
    EXPECT_EQ(stepspersecond(0.31), pace(150.0));
    timecontrol.pause();
    EXPECT_EQ(stepspersecond(0.32), pace(0.0)) << "time stopped";
    timecontrol.resume();
    EXPECT_EQ(stepspersecond(0.33), pace(150.0)) << "time runs again";
}

// The preview paths are worked out again only when the bodies have moved.
TEST_F(Teaching, PreviewPathsFollowTheBodiesOnly) {
    setview(View::previews, true);
    FrameStore store;
    const FrameView first = takeframe({640, 480, true, 0.0, 0.0, 1.0F}, store);
    ASSERT_NE(first.previewpaths, nullptr);
    takeframe({640, 480, true, 0.1, 0.0, 1.0F}, store);
    EXPECT_EQ(store.previewpaths, first.previewpaths) << "the bodies stood still";
    afterpacing();
    takeframe({640, 480, true, 0.2, 0.0, 1.0F}, store);
    EXPECT_NE(store.previewpaths, first.previewpaths);
    EXPECT_GT((*store.previewpaths)[0].points.size(), 2U);
}

// The sound's cues count one passage of each apsis per lap, at any number
// of steps between frames, none on the nearly circular start orbit, and
// none for a kick that turns the radial speed at once.
TEST_F(Teaching, TheSoundsCuesCountEachApsisOncePerLap) {
    struct Case {
        const char *what;
        std::vector<std::string> keys;
        int stepsperframe;
        std::uint64_t periapses, apoapses;
    };
    const Case cases[] = {
        {"the start orbit", {}, 40, 0, 0},
        {"after a prograde kick, a step a frame", {"up"}, 1, 2, 2},
        {"after a prograde kick, at x16", {"up"}, 40, 2, 2},
        {"after a retrograde kick", {"down"}, 40, 2, 2},
        {"after an outward kick", {"right"}, 16, 2, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        FrameStore store;
        takeframe({640, 480, true, 0.0, 0.0, 1.0F}, store);
        for (const std::string &k : c.keys) {
            press(k.c_str());
        }
        const FrameView kicked = takeframe({640, 480, true, 0.0, 0.0, 1.0F}, store);
        EXPECT_EQ(kicked.sound.periapses + kicked.sound.apoapses, 0U);
        // Two laps and a quarter from the kick.
        const double laps = 2.25 * (c.keys.empty() ? 6.28 : kicked.orbit.period);
        const auto steps = static_cast<long>(laps / sim::dt);
        FrameView v;
        for (long s = 0; s < steps; ++s) {
            sim::rkstep();
            if (s % c.stepsperframe == 0) {
                v = takeframe({640, 480, true, 0.0, 0.0, 1.0F}, store);
            }
        }
        EXPECT_EQ(v.sound.periapses, c.periapses);
        EXPECT_EQ(v.sound.apoapses, c.apoapses);
        EXPECT_EQ(v.sound.kicks, c.keys.size());
        EXPECT_EQ(v.sound.lastkick, c.keys.empty() ? -1
                                                   : (c.keys[0] == "up"     ? 0
                                                      : c.keys[0] == "down" ? 1
                                                                            : 3));
    }
}

// A kick that turns the radial speed at once passes no apsis: inward while
// the body climbs, outward while it falls.
TEST_F(Teaching, AKickPassesNoApsis) {
    for (const char *kick : {"left", "right"}) {
        SCOPED_TRACE(kick);
        SetUp();
        FrameStore store;
        press("up");
        const FrameView start = takeframe({640, 480, true, 0.0, 0.0, 1.0F}, store);
        // A quarter of a lap, climbing; or three quarters, falling.
        const double part = std::string_view(kick) == "left" ? 0.25 : 0.75;
        for (long s = 0; s < static_cast<long>(part * start.orbit.period / sim::dt); ++s) {
            sim::rkstep();
            takeframe({640, 480, true, 0.0, 0.0, 1.0F}, store);
        }
        const FrameView before = takeframe({640, 480, true, 0.0, 0.0, 1.0F}, store);
        press(kick);
        const FrameView after = takeframe({640, 480, true, 0.0, 0.0, 1.0F}, store);
        EXPECT_EQ(after.sound.periapses, before.sound.periapses);
        EXPECT_EQ(after.sound.apoapses, before.sound.apoapses);
    }
}

// The sound's cues: on only with the Sound view and a device, the volume
// as set, running only while time runs, and a reset, the collision and a
// request to hear the previews each counted.
TEST_F(Teaching, TheSoundsCuesFollowTheControls) {
    FrameStore store;
    auto take = [&] { return takeframe({640, 480, true, 0.0, 0.0, 1.0F}, store); };
    EXPECT_FALSE(take().sound.on); // off at start
    setview(View::sound, true);
    EXPECT_TRUE(take().sound.on);
    soundsettings.nodevice = true;
    EXPECT_FALSE(take().sound.on);
    soundsettings.nodevice = false;
    queuecontrol({ControlKind::louder});
    dispatchkeys({});
    EXPECT_DOUBLE_EQ(take().sound.volume, 0.6);
    queuecontrol({ControlKind::togglepause});
    dispatchkeys({});
    EXPECT_FALSE(take().sound.running);
    queuecontrol({ControlKind::hearpreviews});
    dispatchkeys({});
    const FrameView asked = take();
    EXPECT_EQ(asked.sound.previewplays, 1U);
    for (std::size_t i = 0; i < kicks.size(); ++i) {
        const sim::OrbitElements o = kickpreviews(sim::m2, sim::m3)[i].orbit;
        EXPECT_DOUBLE_EQ(asked.sound.previewperiods[i], o.bound ? o.period : 0.0);
    }
    press("1");
    EXPECT_EQ(take().sound.events[static_cast<std::size_t>(SoundEvent::reset)], 1U);
    for (int i = 0; i < 5; ++i) {
        press("down"); // five retrograde kicks: the test body falls in
    }
    queuecontrol({ControlKind::togglepause});
    dispatchkeys({});
    for (int i = 0; i < 2000 && !sim::isfrozen(); ++i) {
        sim::rkstep();
    }
    const FrameView frozen = take();
    EXPECT_EQ(frozen.sound.events[static_cast<std::size_t>(SoundEvent::collision)], 1U);
    EXPECT_FALSE(frozen.sound.running);
    soundsettings = SoundSettings{};
}

// A goal reached is a sound's cue once, in the frame that first sees it.
TEST_F(Teaching, AGoalReachedIsCountedForTheSound) {
    FrameStore store;
    auto take = [&] { return takeframe({640, 480, true, 0.0, 0.0, 1.0F}, store); };
    const auto goals = [](const FrameView &v) {
        return v.sound.events[static_cast<std::size_t>(SoundEvent::goal)];
    };
    choosegoal(*goalplace(1)); // raise the far side: one Up, held for a lap
    setview(View::goals, true);
    press("1");
    const std::uint64_t before = goals(take());
    press("up");
    for (int i = 0; i < 5000 && goalplay.run.status != GoalStatus::reached; ++i) {
        afterpacing();
    }
    ASSERT_EQ(goalplay.run.status, GoalStatus::reached);
    EXPECT_EQ(goals(take()), before + 1);
    afterpacing();
    EXPECT_EQ(goals(take()), before + 1);
    setview(View::goals, false);
}

// The colour key names exactly what the picture draws: the previews and
// the goal's circles only while they show, the kick's arrow after a kick,
// the orbit only while the bodies move; each with its sample, a solid and
// a fading line apart from the dashed ones.
TEST_F(Teaching, TheColourKeyListsTheLinesDrawn) {
    auto names = [](const FrameView &v) {
        std::vector<Text> out;
        for (const KeyEntry &e : colourkey(v)) {
            out.push_back(e.name);
        }
        return out;
    };
    using enum Text;
    for (int i = 0; i < 20; ++i) {
        advance();
    }
    EXPECT_EQ(names(frame()), (std::vector{keyorbit, keytrail, keycentral, keytest}));
    struct Case {
        bool previews, goals, kick;
        std::vector<Text> key;
    };
    const Case cases[] = {
        {true, false, false, {keyorbit, keytrail, keypreviews, keycentral, keytest}},
        {false, true, false, {keyorbit, keytrail, keygoals, keycentral, keytest}},
        {true,
         true,
         true,
         {keyorbit, keytrail, keykick, keypreviews, keygoals, keycentral, keytest}},
        {false, false, true, {keyorbit, keytrail, keykick, keycentral, keytest}},
    };
    for (const Case &c : cases) {
        SetUp();
        setview(View::previews, c.previews);
        setview(View::goals, c.goals);
        if (c.kick) {
            press("up");
        }
        for (int i = 0; i < 20; ++i) {
            advance();
        }
        const FrameView v = frame();
        SCOPED_TRACE(std::to_string(c.previews) + std::to_string(c.goals) + std::to_string(c.kick));
        EXPECT_EQ(names(v), c.key);
        for (const KeyEntry &e : colourkey(v)) {
            const bool dashed = e.name == keypreviews || e.name == keygoals;
            EXPECT_EQ(e.sample == KeySample::dashed, dashed);
            EXPECT_TRUE(!dashed || e.dashes[1] > 0.0F) << "dashes without gaps";
        }
    }
    // Frozen: no orbit, no previews.
    SetUp();
    setview(View::previews, true);
    for (int i = 0; i < 5; ++i) {
        press("down");
    }
    for (int i = 0; !sim::isfrozen() && i < 1000; ++i) {
        sim::rkstep();
    }
    const std::vector<Text> frozen = names(frame());
    EXPECT_EQ(std::count(frozen.begin(), frozen.end(), keyorbit), 0);
    EXPECT_EQ(std::count(frozen.begin(), frozen.end(), keypreviews), 0);
}
