#include "teaching_fixture.h"

#include "app/controls/keyinput.h"
#include "app/controls/panelcontrols.h"
#include "app/controls/panelfocus.h"
#include "app/controls/panelkeys.h"
#include "app/scene/helpshown.h"
#include "app/scene/scene.h"
#include "app/scene/sound.h"
#include "app/texts/texts.h"
#include "keykick.h"

#include <random>
#include <string>
#include <vector>

using namespace app;

namespace {

constexpr int last = static_cast<int>(panelcontrols.size()) - 1;

// The teaching tools at rest, with nothing focused.
class PanelKeys : public apptest::Teaching {
  protected:
    void SetUp() override {
        Teaching::SetUp();
        panelfocus = -1;
    }
    void TearDown() override {
        Teaching::TearDown();
        panelfocus = -1;
    }
    // The keys as the loop takes them: to the focus rules, then on to the
    // key path with the commands they queued.
    static void type(const std::vector<std::string> &keys) {
        focuskeys(keys);
        dispatchkeys(keys);
    }
};

} // namespace

TEST(PanelKeysTest, EachKeyMovesOrPressesTheFocusAsItShould) {
    struct Case {
        const char *key;
        int focus;
        FocusMove want;
    };
    const Case cases[] = {
        // Nothing focused: only Tab and Shift+Tab do anything.
        {"space", -1, {-1, -1}},
        {"enter", -1, {-1, -1}},
        {"escape", -1, {-1, -1}},
        {"up", -1, {-1, -1}},
        {"1", -1, {-1, -1}},
        {"tab", -1, {0, -1}},
        {"shift+tab", -1, {last, -1}},
        // Along the table, wrapping round at both ends.
        {"tab", 0, {1, -1}},
        {"tab", 5, {6, -1}},
        {"tab", last, {0, -1}},
        {"shift+tab", 6, {5, -1}},
        {"shift+tab", 0, {last, -1}},
        // Pressing keeps the focus where it is.
        {"space", 0, {0, 0}},
        {"space", 6, {6, 6}},
        {"enter", last, {last, last}},
        {"escape", 4, {-1, -1}},
        // The commands' keys and any other key leave the focus alone.
        {"up", 3, {3, -1}},
        {"down", 3, {3, -1}},
        {"left", 3, {3, -1}},
        {"right", 3, {3, -1}},
        {"1", 3, {3, -1}},
        {"Tab", 3, {3, -1}},
        {"", 3, {3, -1}},
        {"key65", 3, {3, -1}},
        // A focus outside the table counts as none.
        {"tab", last + 1, {0, -1}},
        {"shift+tab", -7, {last, -1}},
        {"space", last + 1, {-1, -1}},
        {"up", 1000, {-1, -1}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.key) + " from " + std::to_string(c.focus));
        EXPECT_EQ(movefocus(c.key, c.focus), c.want);
    }
}

TEST_F(PanelKeys, TabThenSpacePressesTheFirstControlOnceAndTheArrowsStillKick) {
    const sim::Body start = sim::m3;
    const sim::Vec3 parked = pointer.axis;
    const sim::Vec3 prograde = *kickdelta("up", start), retrograde = *kickdelta("down", start);
    type({"space", "enter"}); // nothing focused yet
    EXPECT_EQ(sim::m3.vel, start.vel);
    EXPECT_EQ(pointer.axis, parked);

    type({"tab", "space"}); // Up, pressed once
    EXPECT_EQ(panelfocus, 0);
    EXPECT_EQ(sim::m3.vel, start.vel + prograde);

    type({"1"}); // reset, whatever has the focus
    EXPECT_EQ(panelfocus, 0);
    EXPECT_EQ(sim::m3.vel, start.vel);
    type({"down"}); // retrograde, and Up not pressed again
    EXPECT_EQ(panelfocus, 0);
    EXPECT_EQ(sim::m3.vel, start.vel + retrograde);
}

TEST_F(PanelKeys, ShiftTabReachesTheLastControlsAndEnterPressesThem) {
    // The last: the folds of the picture's help (the legend's, then the
    // colour key's), the languages, then About before them.
    type({"shift+tab", "enter"});
    EXPECT_EQ(panelfocus, last);
    EXPECT_STREQ(panelcontrols[last].id, "help");
    EXPECT_FALSE(helpshown().legend);
    type({"enter"});
    EXPECT_TRUE(helpshown().legend);
    type({"shift+tab", "enter"});
    EXPECT_STREQ(panelcontrols[static_cast<std::size_t>(panelfocus)].id, "key");
    EXPECT_FALSE(helpshown().key);
    type({"enter"});
    EXPECT_TRUE(helpshown().key);
    type({"shift+tab", "enter"});
    ASSERT_EQ(panelcontrols[static_cast<std::size_t>(panelfocus)].group, PanelGroup::languages);
    EXPECT_EQ(language(), panelcontrols[static_cast<std::size_t>(panelfocus)].control.language);
    setlanguage(Language::en);
    int languages = 0;
    for (const PanelControl &c : panelcontrols) {
        languages += c.group == PanelGroup::languages ? 1 : 0;
    }
    for (int i = 1; i < languages; ++i) {
        type({"shift+tab"});
    }
    EXPECT_EQ(panelcontrols[static_cast<std::size_t>(panelfocus)].group, PanelGroup::languages);
    const unsigned long long abouts = aboutrequests();
    type({"shift+tab", "enter"}); // About
    EXPECT_STREQ(panelcontrols[static_cast<std::size_t>(panelfocus)].id, "about");
    EXPECT_EQ(aboutrequests(), abouts + 1);

    // The view's six buttons, Zoom out first from the end.
    type({"shift+tab"});
    EXPECT_STREQ(panelcontrols[static_cast<std::size_t>(panelfocus)].id, "zoom-out");
    type({"shift+tab", "shift+tab", "shift+tab", "shift+tab", "shift+tab"});
    EXPECT_STREQ(panelcontrols[static_cast<std::size_t>(panelfocus)].id, "turn-left");

    // The sound's row, then its check box.
    const std::uint64_t plays = soundsettings.previewplays;
    const int volume = soundsettings.volume;
    type({"shift+tab", "enter"});
    EXPECT_EQ(soundsettings.previewplays, plays + 1);
    type({"shift+tab", "enter"});
    EXPECT_EQ(soundsettings.volume, volume + volumestep);
    type({"shift+tab", "enter", "enter"});
    EXPECT_EQ(soundsettings.volume, volume - volumestep);
    type({"shift+tab", "enter"});
    EXPECT_TRUE(views.on(View::sound));
    soundsettings.volume = volume;

    type({"shift+tab", "enter"}); // the next goal: shown, and the second
    EXPECT_STREQ(panelcontrols[static_cast<std::size_t>(panelfocus)].id, "nextgoal");
    EXPECT_TRUE(views.on(View::goals));
    EXPECT_EQ(goalplay.number(), builtingoals[1].id);
    type({"shift+tab", "enter"}); // the goals' box: off again
    EXPECT_FALSE(views.on(View::goals));
    type({"shift+tab", "enter"}); // the energy view
    EXPECT_TRUE(views.on(View::energy));
    type({"shift+tab", "enter"}); // the one before: the vectors
    EXPECT_TRUE(views.on(View::vectors));
    type({"shift+tab", "enter"}); // the projector theme
    EXPECT_EQ(theme(), Theme::projector);
    type({"shift+tab", "enter"}); // the previews
    EXPECT_STREQ(panelcontrols[static_cast<std::size_t>(panelfocus)].id, "preview");
    EXPECT_TRUE(views.on(View::previews));
    type({"escape", "enter"}); // focus gone: Enter does nothing
    EXPECT_EQ(panelfocus, -1);
    EXPECT_TRUE(views.on(View::previews));
    EXPECT_EQ(theme(), Theme::projector);

    // Eight Tabs to Pause (past the commands, Whole orbit and Describe):
    // Space pauses, Space again resumes.
    type({"tab", "tab", "tab", "tab", "tab", "tab", "tab", "tab", "space"});
    EXPECT_STREQ(panelcontrols[static_cast<std::size_t>(panelfocus)].id, "pause");
    EXPECT_TRUE(timecontrol.paused());
    type({"space"});
    EXPECT_FALSE(timecontrol.paused());
}

TEST_F(PanelKeys, AKeyStormKeepsTheFocusInTheTable) {
    const std::vector<std::string> names = {"tab", "shift+tab", "space", "enter", "escape",
                                            "up",  "1",         "x",     ""};
    std::mt19937 random(7);
    std::uniform_int_distribution<std::size_t> pick(0, names.size() - 1);
    for (int burst = 0; burst < 200; ++burst) {
        std::vector<std::string> keys;
        for (int k = 0; k < 500; ++k) {
            keys.push_back(names[pick(random)]);
        }
        focuskeys(keys);
        ASSERT_GE(panelfocus, -1);
        ASSERT_LE(panelfocus, last);
        dispatchkeys({}); // what the presses queued
    }
}
