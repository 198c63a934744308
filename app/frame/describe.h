// What Describe says, and the page's screen summary: where the test body
// is (its distance, going out or coming in, near an apsis), its orbit, the
// time and the views switched on, in the current language. Pure, taken
// from a frame's view; the page says it in its live region when Describe
// is pressed and keeps the summary up to date (app/display/web/pageaccess.cpp).
#pragma once

#include "app/frame/frameview.h"
#include "app/scene/views.h"
#include "app/time/timecontrol.h"
#include "sim/orbit.h"

#include <string>

namespace app {

struct DescribeState {
    // The test body's orbit about the central body: its distance, and
    // whether it goes out (true anomaly from 0 up to 180 degrees) or comes in.
    sim::OrbitElements orbit{};
    bool frozen = false;
    double time = 0.0; // simulated, since the last reset
    bool paused = false;
    Speed speed = Speed::full;
    Views views;
    // A sentence of its own about a goal set, said after the views; empty
    // when there is none.
    std::string goal;
    // The input is a touch screen's: the summary's controls in a finger's
    // words. And the colour key's entries, in a row (colourkey.h).
    bool touch = false;
    std::string key;
};

// The state of `frame`, as Describe tells it.
DescribeState describestate(const FrameView &frame);

// Which apsis the test body is near: within a tenth of the way between
// them (of the periapsis on an open orbit), none on a nearly circular one.
enum class NearApsis { none, periapsis, apoapsis };
NearApsis nearapsis(const DescribeState &s);

// What Describe says: where, the orbit, the time, the views, the goal.
std::string describe(const DescribeState &s);

// The screen summary's parts, under their headings (Text::pagesummary...).
struct ScreenSummary {
    std::string playarea, controls, details, hint;
    bool operator==(const ScreenSummary &) const = default;
};
ScreenSummary summarise(const DescribeState &s);

} // namespace app
