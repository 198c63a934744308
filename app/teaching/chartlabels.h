// Where the distance chart's labels of its level lines stand: periapsis
// under its line and apoapsis over its own, each turned to the other side
// where the chart's edge leaves no room, and never on each other: where
// the two would overlap they stand one over the other, and where both
// levels read the same (a circle) they share one label. Pure geometry on
// window coordinates (y down, in pixels); the chart draws the text.
#pragma once

#include <optional>

namespace app {

struct ChartLabelsAsk {
    float top = 0, bottom = 0;     // the chart's inside
    float periapsis = 0;           // the level lines' heights
    std::optional<float> apoapsis; // none for an open orbit
    float line = 0;                // a label's height
    bool same = false;             // both levels read the same as written
};

// The top edge of each label's text; `joined` where one label names both
// levels (at `periapsis`, and `apoapsis` is none).
struct ChartLabels {
    float periapsis = 0;
    std::optional<float> apoapsis;
    bool joined = false;
};

ChartLabels chartlabels(const ChartLabelsAsk &ask);

} // namespace app
