#include "teaching_fixture.h"

#include "app/controls/keyinput.h"
#include "app/controls/panelcontrols.h"
#include "app/frame/frameview.h"

#include "app/play/momentplay.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <string>
#include <tuple>
#include <vector>

using namespace app;
using apptest::Teaching;
using sim::Vec3;

namespace {

// The index in the table of the control `id`.
std::size_t indexof(const char *id) {
    for (std::size_t i = 0; i < panelcontrols.size(); ++i) {
        if (panelcontrols[i].id == std::string(id)) {
            return i;
        }
    }
    ADD_FAILURE() << "no control " << id;
    return panelcontrols.size();
}

} // namespace

// The panel's commands come first, in the order they were queued, then the
// keyboard's keys; each reaches the key path once. Left, then the reset,
// then Up: the moment holds only Up, and the lesson counts both kicks.
TEST_F(Teaching, ButtonsAndKeysReachTheKeyPathInOrder) {
    queuecontrol({ControlKind::key, "left"});
    queuecontrol({ControlKind::key, resetkey});
    dispatchkeys({"up", "x"});
    EXPECT_EQ(currentmoment().kicks, (std::vector<MomentKick>{{0, "up"}}));
    EXPECT_EQ(lesson.tally.kicks, 2U);
    EXPECT_EQ(lesson.tally.resets, 1U);
    EXPECT_EQ(lesson.tally.lastkick, &kicks[0]);
    dispatchkeys({});
    EXPECT_EQ(lesson.tally.kicks, 2U); // each command delivered once
}

TEST_F(Teaching, EachKeyButtonDoesWhatItsKeyDoes) {
    for (const PanelControl &c : panelcontrols) {
        if (c.control.kind != ControlKind::key) {
            continue;
        }
        SCOPED_TRACE(c.id);
        SetUp();
        press("up"); // away from the start state, so "1" shows
        press(c.control.key);
        const sim::Body bykey = sim::m3;
        const Arrow arrowbykey = pointer;

        SetUp();
        press("up");
        queuecontrol(c.control);
        dispatchkeys({});
        EXPECT_EQ(sim::m3.vel, bykey.vel);
        EXPECT_EQ(sim::m3.pos, bykey.pos);
        EXPECT_EQ(pointer.pos, arrowbykey.pos);
        EXPECT_EQ(pointer.axis, arrowbykey.axis);
    }
}

// A flood of presses keeps the queue bounded: what comes past its room is
// dropped. A name that is no key does nothing.
TEST_F(Teaching, CommandQueueIsBoundedAndUnknownKeysDoNothing) {
    const unsigned long long kicked = lesson.tally.kicks;
    for (std::size_t i = 0; i < 2 * maxpendingcommands; ++i) {
        queuecontrol({ControlKind::key, "down"});
    }
    dispatchkeys({});
    EXPECT_EQ(lesson.tally.kicks, kicked + maxpendingcommands);
    press("1");
    const sim::Body before = sim::m3;
    const Lesson was = lesson;
    dispatchkeys({"x", "key65", "", "UP"});
    EXPECT_EQ(sim::m3.vel, before.vel);
    EXPECT_EQ(lesson.tally, was.tally);
    EXPECT_EQ(lesson.revision, was.revision + 4); // handled, with no effect
}

// The panel's time controls and the previews' switch go through the same
// queue as the kicks, in the order they were pressed; a keyboard key never
// reaches them, whatever its name.
TEST_F(Teaching, ControlsAreCarriedOutInOrderWithTheKicks) {
    const Control previews{ControlKind::toggleview, nullptr, Speed::full, View::previews};
    queuecontrol({ControlKind::togglepause});
    queuecontrol({ControlKind::key, "up"});
    queuecontrol({ControlKind::step});
    queuecontrol({ControlKind::setspeed, nullptr, Speed::quarter});
    queuecontrol(previews);
    const Vec3 before = sim::m3.vel;
    dispatchkeys({"pause", "space"});
    EXPECT_TRUE(timecontrol.paused());
    EXPECT_NE(sim::m3.vel, before); // the kick landed while time stood still
    EXPECT_EQ(timecontrol.speed(), Speed::quarter);
    EXPECT_TRUE(views.on(View::previews));
    EXPECT_TRUE(timecontrol.takestep()); // the one step asked for
    EXPECT_FALSE(timecontrol.takestep());

    queuecontrol({ControlKind::togglepause});
    queuecontrol(previews);
    dispatchkeys({});
    EXPECT_FALSE(timecontrol.paused());
    EXPECT_FALSE(views.on(View::previews));
}

// The theme's switch, pressed in the panel's table, goes through the queue
// like every control: the next frame's view has the projector theme, the
// bodies and the arrow in its colours; pressed again, all is as before.
TEST_F(Teaching, TheThemeSwitchRecoloursTheSceneAndSwitchesBack) {
    const auto row =
        std::find_if(panelcontrols.begin(), panelcontrols.end(),
                     [](const PanelControl &c) { return c.id == std::string("projector"); });
    ASSERT_NE(row, panelcontrols.end());
    EXPECT_EQ(row->role, ControlRole::checkbox);
    auto colours = [] {
        return std::array{sim::m1.colour, sim::m2.colour, sim::m3.colour, pointer.colour};
    };
    const auto dark = colours();
    EXPECT_EQ(dark,
              (std::array{darkpalette.m1, darkpalette.m2, darkpalette.m3, darkpalette.arrow}));
    presscontrol(static_cast<std::size_t>(row - panelcontrols.begin()));
    EXPECT_EQ(frame().theme, Theme::dark) << "before the pacing call";
    dispatchkeys({});
    EXPECT_EQ(frame().theme, Theme::projector);
    EXPECT_EQ(colours(), (std::array{projectorpalette.m1, projectorpalette.m2, projectorpalette.m3,
                                     projectorpalette.arrow}));
    // A reset and a kick keep the theme's colours.
    press("1");
    press("up");
    EXPECT_EQ(pointer.colour, projectorpalette.arrow);
    EXPECT_EQ(sim::m3.colour, projectorpalette.m3);
    presscontrol(static_cast<std::size_t>(row - panelcontrols.begin()));
    dispatchkeys({});
    EXPECT_EQ(theme(), Theme::dark);
    EXPECT_EQ(colours(), dark);
}

// Every control of the table only queues its command: nothing acts before
// the pacing call. A press outside the table does nothing at all.
TEST_F(Teaching, EachPanelControlActsOnlyAtThePacingCall) {
    auto state = [] {
        return std::tuple{timecontrol.paused(), timecontrol.speed(),    views,
                          language(),           aboutrequests(),        describerequests(),
                          scene.range(),        scene.camera.forward(), lesson.revision,
                          sim::m3.vel};
    };
    for (std::size_t i = 0; i < panelcontrols.size(); ++i) {
        SCOPED_TRACE(panelcontrols[i].id);
        SetUp();
        const auto before = state();
        presscontrol(i);
        EXPECT_EQ(state(), before);
        dispatchkeys({});
        setlanguage(Language::en);
    }
    SetUp();
    const auto before = state();
    presscontrol(panelcontrols.size()); // out of range: nothing
    presscontrol(static_cast<std::size_t>(-1));
    dispatchkeys({});
    EXPECT_EQ(state(), before);
    presscontrol(indexof("pause"));
    presscontrol(indexof("speed-1/16"));
    dispatchkeys({});
    EXPECT_TRUE(timecontrol.paused());
    EXPECT_EQ(timecontrol.speed(), Speed::sixteenth);
}

// Whole orbit zooms out to the predicted orbit after two prograde kicks,
// keeping the viewing direction and the time controls; "1" gives the
// start view back, and the speed stays.
TEST_F(Teaching, WholeOrbitZoomsToThePredictedOrbitUntilTheReset) {
    const auto whole =
        std::find_if(panelcontrols.begin(), panelcontrols.end(),
                     [](const PanelControl &c) { return c.id == std::string("whole"); });
    ASSERT_NE(whole, panelcontrols.end());
    press("up");
    press("up");
    scene.camera.rotate(0.3, 0.2);
    const glm::dvec3 forward = scene.camera.forward();
    timecontrol.setspeed(Speed::times16);
    presscontrol(static_cast<std::size_t>(whole - panelcontrols.begin()));
    EXPECT_EQ(scene.range(), startrange) << "before the pacing call";
    dispatchkeys({});
    const sim::OrbitElements el = sim::orbitelements(sim::m2, sim::m3);
    ASSERT_TRUE(el.bound);
    EXPECT_GT(el.apoapsis, 300.0);
    EXPECT_GT(scene.range(), el.apoapsis);
    EXPECT_LT(scene.range(), 1.3 * el.apoapsis);
    EXPECT_EQ(scene.camera.forward(), forward);
    EXPECT_EQ(timecontrol.speed(), Speed::times16);
    press("1");
    EXPECT_EQ(scene.range(), startrange);
    EXPECT_EQ(timecontrol.speed(), Speed::times16);
}

// The panel's speeds are the time controls' table, and its languages the
// languages offered, each once, in the tables' order; every id is unique.
TEST(PanelControlsTest, TheSpeedsAndLanguagesAreTheirTablesInOrder) {
    std::vector<Speed> speedrows;
    std::vector<Language> languagerows;
    std::set<std::string> ids;
    for (const PanelControl &c : panelcontrols) {
        EXPECT_TRUE(ids.insert(c.id).second) << c.id;
        if (c.group == PanelGroup::speeds) {
            EXPECT_EQ(c.control.kind, ControlKind::setspeed) << c.id;
            EXPECT_EQ(c.role, ControlRole::radio) << c.id;
            speedrows.push_back(c.control.speed);
        } else if (c.group == PanelGroup::languages) {
            EXPECT_EQ(c.control.kind, ControlKind::setlanguage) << c.id;
            EXPECT_EQ(c.role, ControlRole::radio) << c.id;
            EXPECT_STREQ(controlname(c), languageinfo(c.control.language).name);
            languagerows.push_back(c.control.language);
        }
    }
    std::vector<Speed> speedtable;
    for (const SpeedSetting &s : speeds) {
        speedtable.push_back(s.speed);
    }
    std::vector<Language> offered;
    for (const LanguageInfo &l : languages) {
        if (l.offered) {
            offered.push_back(l.id);
        }
    }
    EXPECT_EQ(speedrows, speedtable);
    EXPECT_EQ(languagerows, offered);
}

// About and the languages are controls like the others: pressed, they act
// at the next pacing call.
TEST_F(Teaching, AboutAndTheLanguagesArePressedLikeEveryControl) {
    const unsigned long long abouts = aboutrequests();
    for (std::size_t i = 0; i < panelcontrols.size(); ++i) {
        const PanelControl &c = panelcontrols[i];
        if (c.control.kind == ControlKind::about ||
            (c.control.kind == ControlKind::setlanguage && c.control.language == Language::de)) {
            presscontrol(i);
        }
    }
    EXPECT_EQ(aboutrequests(), abouts) << "before the pacing call";
    dispatchkeys({});
    EXPECT_EQ(aboutrequests(), abouts + 1);
    EXPECT_EQ(language(), Language::de);
    EXPECT_TRUE(controlon(frame(), *findcontrol({ControlKind::setlanguage, nullptr, Speed::full,
                                                 View::previews, Language::de})));
    setlanguage(Language::en);
}

// The view's buttons turn and zoom the view as a drag and the wheel do,
// each its own way, and the opposite button undoes it; they leave the
// bodies and the time alone. Describe only asks for the description.
TEST_F(Teaching, TheViewsButtonsTurnAndZoomAndDescribeAsks) {
    struct Case {
        const char *id, *undo;
        bool turns, tilts, zooms; // which way the view must change
    };
    const Case cases[] = {
        {"turn-left", "turn-right", true, false, false},
        {"turn-right", "turn-left", true, false, false},
        {"turn-up", "turn-down", false, true, false},
        {"turn-down", "turn-up", false, true, false},
        {"zoom-in", "zoom-out", false, false, true},
        {"zoom-out", "zoom-in", false, false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.id);
        SetUp();
        const glm::dvec3 forward = scene.camera.forward(), up = scene.camera.up();
        const double range = scene.range();
        const Vec3 vel = sim::m3.vel;
        presscontrol(indexof(c.id));
        dispatchkeys({});
        const glm::dvec3 f = scene.camera.forward();
        // A turn about the screen's vertical keeps the up direction; a tilt
        // moves it. Neither changes the range; a zoom changes only that.
        EXPECT_EQ(glm::length(f - forward) > 0.1, c.turns || c.tilts);
        EXPECT_EQ(glm::length(scene.camera.up() - up) > 0.1, c.tilts);
        EXPECT_EQ(std::abs(scene.range() / range - 1.0) > 0.1, c.zooms);
        EXPECT_EQ(sim::m3.vel, vel);
        presscontrol(indexof(c.undo));
        dispatchkeys({});
        EXPECT_LT(glm::length(scene.camera.forward() - forward), 1e-9);
        EXPECT_NEAR(scene.range(), range, 1e-9 * range);
    }
    const unsigned long long asked = describerequests();
    presscontrol(indexof("describe"));
    dispatchkeys({});
    EXPECT_EQ(describerequests(), asked + 1);
}
