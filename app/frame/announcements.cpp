#include "app/frame/announcements.h"

#include "app/controls/panelcontrols.h"
#include "app/teaching/lesson.h" // the readout takes one
#include "app/teaching/readout.h"

#include <algorithm>

namespace app {

namespace {

// "Prograde kick.", or "3 kicks, the last prograde." for several at once;
// `kick` is the last one (keys.h), or null.
std::string kicksentence(unsigned long long n, const Kick *kick) {
    if (n == 1) {
        return text(kick != nullptr ? kick->said : Text::saidkick);
    }
    const std::string count = std::to_string(n);
    return kick != nullptr ? fill(Text::saidkickslast, {count, text(kick->name)})
                           : fill(Text::saidkicks, {count});
}

// The orbit after a kick, in the readout's figures.
std::string orbitsentence(const AnnounceState &now) {
    const Readout r = makereadout(now.orbit, Lesson{}, 0.0, now.frozen);
    if (!now.orbit.bound) {
        return fill(Text::saidopenorbit, {readoutvalue(r, Text::periapsis)});
    }
    return fill(Text::saidorbit, {readoutvalue(r, Text::periapsis), readoutvalue(r, Text::apoapsis),
                                  readoutvalue(r, Text::period)});
}

// The name of the speed in the teaching tools' table: "Quarter speed".
std::string speedname(Speed s) {
    for (const PanelControl &c : panelcontrols) {
        if (c.control.kind == ControlKind::setspeed && c.control.speed == s) {
            return text(c.name);
        }
    }
    return text(Text::speedrow);
}

} // namespace

std::string Announcement::text() const {
    std::string out;
    for (const Sentence &s : sentences) {
        if (!out.empty()) {
            out += ' ';
        }
        out += s.text;
    }
    return out;
}

AnnounceState announcestate(const FrameView &frame) {
    AnnounceState s;
    s.tally = frame.tally;
    s.paused = frame.paused;
    s.speed = frame.speed;
    s.frozen = frame.frozen;
    s.orbit = frame.orbit;
    s.escaping = frame.escaping;
    return s;
}

Announcement announce(const AnnounceState &before, const AnnounceState &now) {
    Announcement a;
    const unsigned long long kicks =
        now.tally.kicks >= before.tally.kicks ? now.tally.kicks - before.tally.kicks : 0;
    const bool reset = now.tally.resets != before.tally.resets;
    const bool collision = now.frozen && !before.frozen;

    // The kicks, and what they left: the new orbit, or a pair still frozen
    // (a kick does not move a frozen pair; the collision is said below).
    auto kicked = [&](bool withorbit) {
        a.sentences.push_back({kicksentence(kicks, now.tally.lastkick)});
        if (!withorbit || collision) {
            return;
        }
        a.sentences.push_back(
            {now.frozen ? text(Text::saidstillfrozen) : orbitsentence(now), true});
    };
    if (reset && kicks > 0 && now.tally.resetlast) {
        kicked(false); // the reset came after: their orbit is gone already
        a.sentences.push_back({text(Text::saidreset)});
    } else {
        if (reset) {
            a.sentences.push_back({text(Text::saidreset)});
        }
        if (kicks > 0) {
            kicked(true);
        }
    }
    a.changesorbit = reset || kicks > 0 || collision;
    if (collision) {
        a.sentences.push_back({text(Text::collisionbanner), true});
    }
    if (now.escaping && !before.escaping && kicks == 0 && !reset) {
        a.sentences.push_back({text(Text::escapebanner), true});
        a.changesorbit = true;
    }
    if (now.paused != before.paused) {
        a.sentences.push_back({text(now.paused ? Text::saidpaused : Text::saidrunning)});
    }
    if (now.speed != before.speed) {
        a.sentences.push_back({fill(Text::saidspeed, {speedname(now.speed)})});
    }
    return a;
}

Announcement merge(const Announcement &earlier, const Announcement &later) {
    Announcement out = earlier;
    if (later.changesorbit) {
        std::erase_if(out.sentences, [](const Sentence &s) { return s.orbit; });
    }
    out.sentences.insert(out.sentences.end(), later.sentences.begin(), later.sentences.end());
    out.changesorbit = earlier.changesorbit || later.changesorbit;
    return out;
}

void AnnouncementQueue::add(const Announcement &a, double now) {
    if (a.empty()) {
        return;
    }
    if (pending_.empty()) {
        opened_ = now;
    }
    pending_ = merge(pending_, a);
}

std::string AnnouncementQueue::take(double now) {
    if (pending_.empty() || now < opened_ + window) {
        return {};
    }
    std::string out = pending_.text();
    pending_ = Announcement{};
    return out;
}

} // namespace app
