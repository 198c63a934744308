#include "teaching_fixture.h"

#include "app/keyinput.h"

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
