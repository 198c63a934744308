#include "app/time/loop.h"

#include "app/time/timecontrol.h"

#include <algorithm>

namespace app {

bool Loop::pace(double rate) {
    double t = io_.now();
    const double deadline = pacer_.nextdeadline(t, rate);
    // A long wait (slow motion) is cut into frame-sized pieces, so the
    // picture, the camera and the panel stay live while the bodies wait.
    for (;;) {
        drawifdue(t);
        io_.sleepuntil(std::min(deadline, t + 1.0 / framerate));
        io_.input();
        t = io_.now();
        if (t >= deadline || io_.closing()) {
            break;
        }
    }
    ++stats_.iterations;
    stats_.dropped = pacer_.dropped();
    stats_.behind = t - deadline;
    countsteps(t);
    return !io_.closing();
}

void Loop::run(const std::function<double()> &rate, const std::function<bool()> &step) {
    while (pace(rate()) && step()) {
    }
}

double Loop::frame(const std::function<double()> &rate, const std::function<void()> &step) {
    const double t = io_.now();
    if (!started_) {
        started_ = true;
        deadline_ = pacer_.nextdeadline(t, rate());
    }
    while (deadline_ <= t) {
        // The pacing call: its deadline has come; hand over the keys.
        io_.input();
        ++stats_.iterations;
        step();
        deadline_ = pacer_.nextdeadline(t, rate());
    }
    stats_.dropped = pacer_.dropped();
    stats_.behind = t - deadline_;
    drawifdue(t);
    countsteps(t);
    return t;
}

void Loop::drawifdue(double t) {
    if (!frames_.due(t)) {
        return; // the frame's view is worked out only when a frame may be drawn
    }
    if (io_.changed(t)) {
        frames_.drawn(t);
        io_.draw();
        ++stats_.frames;
        if (stats_.firstframe < 0.0) {
            stats_.firstframe = io_.now();
        }
    }
}

void Loop::countsteps(double t) {
    // While time stands still there is no pace, and the next measure
    // starts when it runs again.
    if (timecontrol.paused()) {
        stepspersecond_ = 0.0;
        ratewindowstart_ = t;
        ratewindowsteps_ = timecontrol.steps();
        return;
    }
    // Over a full second; just after time starts, a first figure as soon as
    // a quarter of a second and a few steps have passed.
    const double span = t - ratewindowstart_;
    const long long steps = timecontrol.steps() - ratewindowsteps_;
    if (span >= 1.0 || (stepspersecond_ == 0.0 && span >= 0.25 && steps >= 4)) {
        stepspersecond_ = static_cast<double>(steps) / span;
    }
    if (span >= 1.0) {
        ratewindowstart_ = t;
        ratewindowsteps_ = timecontrol.steps();
    }
}

} // namespace app
