#include "app/scene/windowfit.h"

#include <gtest/gtest.h>

using app::Extent;
using app::fitdrawingarea;

TEST(WindowFit, KeepsTheSizeWhereItFitsElseTheLargestOfTheSameShape) {
    struct Case {
        const char *what;
        Extent workarea, frame, want;
    };
    const Extent wanted{1280, 1080};
    const Case cases[] = {
        {"large screen", {2560, 1400}, {2, 30}, {1280, 1080}},
        {"exactly room for it with its frame", {1282, 1110}, {2, 30}, {1280, 1080}},
        // A 1920 x 1080 laptop with a 40-pixel panel: 1010 pixels left below
        // a 30-pixel title bar.
        {"laptop, height short", {1920, 1040}, {0, 30}, {1197, 1010}},
        {"one pixel short", {1280, 1079}, {0, 0}, {1278, 1079}},
        {"no frame, 1280 x 800", {1280, 800}, {0, 0}, {948, 800}},
        {"narrow portrait screen", {1000, 2000}, {10, 40}, {990, 835}},
        // Nothing known about the monitor: ask for the wanted size.
        {"no work area", {0, 0}, {0, 30}, {1280, 1080}},
        {"frame as large as the screen", {800, 600}, {800, 30}, {1280, 1080}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const Extent got = fitdrawingarea(wanted, c.workarea, c.frame);
        EXPECT_EQ(got.width, c.want.width);
        EXPECT_EQ(got.height, c.want.height);
        // The shape stays, to within the rounding down of one side.
        EXPECT_NEAR(static_cast<double>(got.width) / got.height, 1280.0 / 1080.0, 1.5 / got.height);
    }
}
