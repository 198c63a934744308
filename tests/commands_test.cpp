#include "teaching_fixture.h"

#include "app/frameview.h"
#include "app/keyinput.h"
#include "app/panelcontrols.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

using namespace app;
using apptest::Teaching;
using sim::Vec3;

TEST_F(Teaching, ButtonsAndKeysReachTheHandlerInOrder) {
    std::vector<std::string> seen;
    scene.keyhandler = [&seen](const KeyEvent &evt) { seen.push_back(evt.key); };
    queuecommand("left");
    queuecommand("1");
    dispatchkeys({"up", "x"});
    EXPECT_EQ(seen, (std::vector<std::string>{"left", "1", "up", "x"}));
    EXPECT_EQ(pendingcommands(), 0U);
    seen.clear();
    dispatchkeys({});
    EXPECT_TRUE(seen.empty()); // each command delivered once
}

TEST_F(Teaching, EachButtonDoesWhatItsKeyDoes) {
    for (const Command &c : commands) {
        SCOPED_TRACE(c.key);
        SetUp();
        press("up"); // away from the start state, so "1" shows
        press(c.key);
        const sim::Body bykey = sim::m3;
        const Arrow arrowbykey = pointer;

        SetUp();
        press("up");
        queuecommand(c.key);
        dispatchkeys({});
        EXPECT_EQ(sim::m3.vel, bykey.vel);
        EXPECT_EQ(sim::m3.pos, bykey.pos);
        EXPECT_EQ(pointer.pos, arrowbykey.pos);
        EXPECT_EQ(pointer.axis, arrowbykey.axis);
    }
}

TEST_F(Teaching, CommandQueueIsBoundedAndAHandlerQueuingWaitsItsTurn) {
    for (std::size_t i = 0; i < 2 * maxpendingcommands; ++i) {
        queuecommand("down");
    }
    EXPECT_EQ(pendingcommands(), maxpendingcommands);
    clearcommands();

    int calls = 0;
    scene.keyhandler = [&calls](const KeyEvent &) {
        ++calls;
        queuecommand("up");
    };
    queuecommand("up");
    dispatchkeys({});
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(pendingcommands(), 1U);
    scene.keyhandler = nullptr;
    dispatchkeys({"up"}); // no handler: nothing happens, nothing breaks
    EXPECT_EQ(pendingcommands(), 0U);
}

// The panel's time controls and the previews' switch go through the same
// queue as the kicks, in the order they were pressed; a keyboard key never
// reaches them, whatever its name.
TEST_F(Teaching, ControlsAreCarriedOutInOrderWithTheKicks) {
    queuecontrol({ControlKind::togglepause});
    queuecommand("up");
    queuecontrol({ControlKind::step});
    queuecontrol({ControlKind::setspeed, Speed::quarter});
    queuecontrol({ControlKind::togglepreview});
    const Vec3 before = sim::m3.vel;
    dispatchkeys({"pause", "space"});
    EXPECT_TRUE(timecontrol.paused());
    EXPECT_NE(sim::m3.vel, before); // the kick landed while time stood still
    EXPECT_EQ(timecontrol.speed(), Speed::quarter);
    EXPECT_TRUE(previewkicks);
    EXPECT_TRUE(timecontrol.takestep()); // the one step asked for
    EXPECT_FALSE(timecontrol.takestep());

    queuecontrol({ControlKind::togglepause});
    queuecontrol({ControlKind::togglepreview});
    dispatchkeys({});
    EXPECT_FALSE(timecontrol.paused());
    EXPECT_FALSE(previewkicks);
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
    std::array<KickPreviewPath, 4> previews;
    presscontrol(static_cast<std::size_t>(row - panelcontrols.begin()));
    EXPECT_EQ(takeframe(640, 480, true, previews).theme, Theme::dark) << "before the pacing call";
    dispatchkeys({});
    EXPECT_EQ(takeframe(640, 480, true, previews).theme, Theme::projector);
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

// Every control of the panel's table does what its drawn button does.
TEST_F(Teaching, EachPanelControlQueuesItsCommand) {
    for (std::size_t i = 0; i < panelcontrols.size(); ++i) {
        SCOPED_TRACE(panelcontrols[i].id);
        SetUp();
        presscontrol(i);
        EXPECT_EQ(pendingcommands(), 1U);
    }
    presscontrol(panelcontrols.size()); // out of range: nothing
    presscontrol(static_cast<std::size_t>(-1));
    EXPECT_EQ(pendingcommands(), 1U);
    SetUp();
    presscontrol(6); // pause
    presscontrol(8); // the slowest speed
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

// The panel's speeds are the time controls' table, each once, in its order.
TEST(PanelControlsTest, TheSpeedsAreTheTablesInItsOrder) {
    std::vector<Speed> radios;
    for (const PanelControl &c : panelcontrols) {
        if (c.role == ControlRole::radio) {
            EXPECT_EQ(c.control.kind, ControlKind::setspeed) << c.id;
            radios.push_back(c.control.speed);
        }
    }
    std::vector<Speed> table;
    for (const SpeedSetting &s : speeds) {
        table.push_back(s.speed);
    }
    EXPECT_EQ(radios, table);
}
