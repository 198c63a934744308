// The program's own loop on a fake clock, with the scene started and the
// teaching tools at rest: a sleep moves the clock on to its wake-up time,
// and each step's work takes a fifth of a full-pace period.
#pragma once

#include "app/frame/picture.h"
#include "app/play/step.h"
#include "app/time/loop.h"
#include "teaching_fixture.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace apptest {

class FakeLoop : public Teaching {
  protected:
    double now = 50.0;
    // The user closes the window at this time (a page's, never).
    double closeat = std::numeric_limits<double>::infinity();
    double work = 0.2 / 150.0;
    long long sleeps = 0;
    bool behindsleep = false; // a sleep was asked for a time before the last one
    long long drawn = 0;
    double drawcost = 0.0; // seconds a frame takes to draw
    // The keys the user presses in a pacing call, if any.
    std::function<std::vector<std::string>()> keysnow;
    // What a frame drawn at a time would show: by default the same picture
    // throughout.
    std::function<std::optional<app::Picture>(double)> picture = [](double) {
        return std::optional<app::Picture>{app::Picture{}};
    };
    app::Loop loop{app::LoopIo{
        [this] { return now; },
        [this](double t) {
            ++sleeps;
            behindsleep = behindsleep || t < lastwake_;
            lastwake_ = t;
            now = std::max(now, t);
        },
        [this] { app::dispatchkeys(keysnow ? keysnow() : std::vector<std::string>{}); },
        [this] { return now >= closeat; },
        [this](double t) {
            const std::optional<app::Picture> p = picture(t);
            return p && pictures_.due(*p);
        },
        [this] {
            ++drawn;
            now += drawcost;
        },
    }};

    // Runs the desktop loop until `seconds` have passed; returns the steps
    // taken and the iterations that asked for one (each pacing call but the
    // last, at which the window closes).
    std::pair<long long, long long> run(double seconds) {
        const long long steps0 = app::timecontrol.steps(), calls0 = stepcalls_;
        closeat = now + seconds;
        loop.run([] { return app::timecontrol.rate(); },
                 [this] {
                     ++stepcalls_;
                     app::afterpacing();
                     now += work;
                     return true;
                 });
        return {app::timecontrol.steps() - steps0, stepcalls_ - calls0};
    }

  private:
    app::Settling<app::Picture> pictures_;
    double lastwake_ = 0.0;
    long long stepcalls_ = 0;
};

} // namespace apptest
