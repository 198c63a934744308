#include "app/time/loop.h"

#include "app/time/timecontrol.h"

#include <algorithm>

namespace app {

double Loop::turn(const std::function<double()> &rate, const std::function<bool()> &step) {
    const double t = io_.now();
    if (!started_) {
        started_ = true;
        deadline_ = pacer_.nextdeadline(t, rate());
    }
    if (deadline_ > t) {
        // A piece of a long wait (slow motion): the camera, the panel and
        // the keys stay live while the bodies wait.
        io_.input();
        finished_ = io_.closing();
    }
    while (!finished_ && deadline_ <= t) {
        // A pass whose deadline has come: input, then the step.
        io_.input();
        if (io_.closing()) {
            finished_ = true;
            break;
        }
        ++stats_.iterations;
        stats_.dropped = pacer_.dropped();
        stats_.behind = t - deadline_;
        finished_ = !step();
        deadline_ = pacer_.nextdeadline(t, rate());
    }
    stats_.dropped = pacer_.dropped();
    stats_.behind = t - deadline_;
    countsteps(t);
    drawifdue(t);
    return std::min(deadline_, t + 1.0 / framerate);
}

void Loop::run(const std::function<double()> &rate, const std::function<bool()> &step) {
    finished_ = false;
    for (;;) {
        const double next = turn(rate, step);
        if (finished_) {
            return;
        }
        io_.sleepuntil(next); // to an absolute time: small delays do not add up
    }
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
