#include "app/teaching/chartlabels.h"

#include <algorithm>
#include <cmath>

namespace app {

namespace {

// The top of a label of height `h` beside the line at `y`: over it or
// under it as `above` asks, turned to the other side where the chart's
// edge leaves no room.
float beside(float y, bool above, float h, float top, float bottom) {
    if (above && y - h < top) {
        above = false;
    } else if (!above && y + h > bottom) {
        above = true;
    }
    return above ? y - h : y + 1.0F;
}

} // namespace

ChartLabels chartlabels(const ChartLabelsAsk &ask) {
    ChartLabels out;
    const float h = ask.line;
    out.periapsis = beside(ask.periapsis, false, h, ask.top, ask.bottom);
    if (!ask.apoapsis) {
        return out;
    }
    if (ask.same) {
        out.joined = true;
        return out;
    }
    float apo = beside(*ask.apoapsis, true, h, ask.top, ask.bottom);
    if (std::abs(apo - out.periapsis) < h) {
        // One over the other, apoapsis (the higher level) on top, about
        // the middle of the two lines and inside the chart.
        const float middle = 0.5F * (*ask.apoapsis + ask.periapsis);
        apo = std::max(ask.top, std::min(middle - h, ask.bottom - 2.0F * h));
        out.periapsis = apo + h;
    }
    out.apoapsis = apo;
    return out;
}

} // namespace app
