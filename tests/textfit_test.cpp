#include "app/texts/textfit.h"

#include <gtest/gtest.h>
#include <string>

using namespace app;

// A text is kept as a misfit exactly when it needs more than its room and
// the half pixel spare, in either direction, with what it needs and the
// room it had.
TEST(TextFitTest, KeepsExactlyTheTextsLargerThanTheirRoom) {
    const struct {
        const char *text;
        float width, height, roomwidth, roomheight;
        bool misfit;
    } cases[] = {
        {"fits", 40.0F, 12.0F, 80.0F, 20.0F, false},
        {"exactly", 80.0F, 20.0F, 80.0F, 20.0F, false},
        {"within the spare", 80.5F, 20.5F, 80.0F, 20.0F, false},
        {"too wide", 80.6F, 12.0F, 80.0F, 20.0F, true},
        {"too tall", 40.0F, 20.6F, 80.0F, 20.0F, true},
        {"both", 200.0F, 40.0F, 80.0F, 20.0F, true},
        {"no room", 1.0F, 1.0F, 0.0F, 0.0F, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        clearmisfits();
        notefit(c.text, c.width, c.height, c.roomwidth, c.roomheight);
        ASSERT_EQ(misfits().size(), c.misfit ? 1U : 0U);
        if (c.misfit) {
            const Misfit &m = misfits().front();
            EXPECT_EQ(m.text, c.text);
            EXPECT_EQ(m.width, c.width);
            EXPECT_EQ(m.height, c.height);
            EXPECT_EQ(m.roomwidth, c.roomwidth);
            EXPECT_EQ(m.roomheight, c.roomheight);
        }
    }
}

// A text drawn at every frame is kept once, among the others in the order
// they came; clearing starts afresh, and a frame with hundreds of misfits
// keeps a bounded few.
TEST(TextFitTest, KeepsEachMisfitOnceUntilCleared) {
    clearmisfits();
    for (int frame = 0; frame < 3; ++frame) {
        notefit("Wiederherstellen", 120.0F, 14.0F, 90.0F, 20.0F);
        notefit("ok", 10.0F, 14.0F, 90.0F, 20.0F);
        notefit("Geschwindigkeit", 100.0F, 14.0F, 90.0F, 20.0F);
    }
    ASSERT_EQ(misfits().size(), 2U);
    EXPECT_EQ(misfits()[0].text, "Wiederherstellen");
    EXPECT_EQ(misfits()[1].text, "Geschwindigkeit");
    clearmisfits();
    EXPECT_TRUE(misfits().empty());
    for (int i = 0; i < 1000; ++i) {
        notefit(std::to_string(i), 100.0F, 14.0F, 90.0F, 20.0F);
    }
    EXPECT_FALSE(misfits().empty());
    EXPECT_LE(misfits().size(), 100U);
    EXPECT_EQ(misfits().front().text, "0");
    clearmisfits();
}
