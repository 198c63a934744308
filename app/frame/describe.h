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

// Which apsis the test body is near: within a tenth of the way between
// them (of the periapsis on an open orbit), none on a nearly circular one.
enum class NearApsis { none, periapsis, apoapsis };
NearApsis nearapsis(const FrameView &frame);

// What Describe says of `frame`: where, the orbit (about the central body;
// whether the test body goes out, true anomaly from 0 up to 180 degrees,
// or comes in), the time, the views, the goal and its score once reached.
std::string describe(const FrameView &frame);

// The screen summary's parts, under their headings (Text::pagesummary...).
struct ScreenSummary {
    std::string playarea, controls, details, hint;
    bool operator==(const ScreenSummary &) const = default;
};
ScreenSummary summarise(const FrameView &frame);

} // namespace app
