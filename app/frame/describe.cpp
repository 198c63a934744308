#include "app/frame/describe.h"

#include "app/frame/colourkey.h"
#include "app/scene/viewrows.h"
#include "app/teaching/lesson.h"
#include "app/teaching/readout.h"
#include "app/texts/texts.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace app {

namespace {

constexpr double nearfraction = 0.1;

std::string wheresentence(const FrameView &s, const Readout &r) {
    if (s.frozen) {
        return text(Text::saidwherefrozen);
    }
    const std::string d = readoutvalue(r, Text::distance);
    if (s.orbit.bound && !markapsides(s.orbit)) {
        return fill(Text::saidwherecircular, {d});
    }
    const bool outward = s.orbit.trueanomaly >= 0.0 && s.orbit.trueanomaly < std::numbers::pi;
    std::string out = fill(outward ? Text::saidwhereout : Text::saidwherein, {d});
    switch (nearapsis(s)) {
    case NearApsis::periapsis:
        out += ' ';
        out += text(Text::saidnearperiapsis);
        break;
    case NearApsis::apoapsis:
        out += ' ';
        out += text(Text::saidnearapoapsis);
        break;
    case NearApsis::none:
        break;
    }
    return out;
}

std::string viewssentence(const Views &views) {
    std::string names;
    for (const ViewRow &r : viewrows) {
        if (views.on(r.view)) {
            names += (names.empty() ? "" : text(Text::saidlistsep)) + std::string(text(r.label));
        }
    }
    return names.empty() ? text(Text::saidnoviews) : fill(Text::saidviewson, {names});
}

} // namespace

NearApsis nearapsis(const FrameView &s) {
    if (s.frozen || !std::isfinite(s.orbit.periapsis)) {
        return NearApsis::none;
    }
    if (!s.orbit.bound) {
        return s.orbit.distance - s.orbit.periapsis <= nearfraction * s.orbit.periapsis
                   ? NearApsis::periapsis
                   : NearApsis::none;
    }
    if (!markapsides(s.orbit) || !std::isfinite(s.orbit.apoapsis)) {
        return NearApsis::none;
    }
    const double near = nearfraction * (s.orbit.apoapsis - s.orbit.periapsis);
    if (s.orbit.distance - s.orbit.periapsis <= near) {
        return NearApsis::periapsis;
    }
    if (s.orbit.apoapsis - s.orbit.distance <= near) {
        return NearApsis::apoapsis;
    }
    return NearApsis::none;
}

std::string describe(const FrameView &s) {
    Lesson clock;
    clock.simtime = s.simtime;
    const Readout r = makereadout(s.orbit, clock, 0.0, s.frozen);
    std::string out = wheresentence(s, r);
    if (!s.frozen) {
        out += ' ';
        out += s.orbit.bound ? fill(Text::saidorbitclosed, {readoutvalue(r, Text::periapsis),
                                                            readoutvalue(r, Text::apoapsis),
                                                            readoutvalue(r, Text::period)})
                             : fill(Text::saidorbitopen, {readoutvalue(r, Text::periapsis)});
    }
    const SpeedSetting *speed = speedsetting(s.speed);
    out += ' ';
    out += fill(s.paused ? Text::saidtimestopped : Text::saidtimerunning,
                {readoutvalue(r, Text::time), speed != nullptr ? speed->label : "?"});
    out += ' ';
    out += viewssentence(s.views);
    if (s.goal.shown) {
        out += ' ';
        out += s.goal.said;
        if (s.goal.done) {
            out += ' ' + s.goal.score;
        }
    }
    return out;
}

ScreenSummary summarise(const FrameView &s) {
    ScreenSummary out;
    // The picture as the page describes it, with what the views add.
    out.playarea = text(Text::pagedescription);
    for (const ViewRow &r : viewrows) {
        if (r.playarea && s.views.on(r.view)) {
            out.playarea += ' ';
            out.playarea += text(*r.playarea);
        }
    }
    if (const std::string key = colourkeywords(s); !key.empty()) {
        out.playarea += ' ';
        out.playarea += fill(Text::pagekeysummary, {key});
    }
    // The legend's lines, run together into one paragraph.
    out.controls = legend(s.touch);
    std::replace(out.controls.begin(), out.controls.end(), '\n', ' ');
    out.details = describe(s);
    Text hint = Text::pagehintpreview;
    if (s.frozen || !s.orbit.bound) {
        hint = Text::pagehintreset;
    } else if (!s.paused || s.views.on(View::previews)) {
        switch (nearapsis(s)) {
        case NearApsis::periapsis:
            hint = Text::pagehintperiapsis;
            break;
        case NearApsis::apoapsis:
            hint = Text::pagehintapoapsis;
            break;
        case NearApsis::none:
            break;
        }
    }
    out.hint = text(hint);
    return out;
}

} // namespace app
