#include "app/frame/announcements.h"

#include "app/controls/panelcontrols.h"
#include "app/teaching/lesson.h" // the readout takes one
#include "app/teaching/readout.h"

#include <algorithm>
#include <cmath>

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

// The orbit, in the readout's figures.
std::string orbitsentence(const FrameView &now) {
    const Readout r = makereadout(now.orbit, Lesson{}, 0.0, now.frozen);
    if (!now.orbit.bound) {
        return fill(Text::saidorbitopen, {readoutvalue(r, Text::periapsis)});
    }
    return fill(Text::saidorbitclosed,
                {readoutvalue(r, Text::periapsis), readoutvalue(r, Text::apoapsis),
                 readoutvalue(r, Text::period)});
}

// "{name} rose from {a} to {b}", or "{name} stays {a}" where the figures
// as written are the same; whether it changed.
std::pair<std::string, bool> changepart(Text name, const Readout &before, const Readout &now,
                                        double a, double b, Text rose, Text fell) {
    const std::string was = readoutvalue(before, name), is = readoutvalue(now, name);
    if (was == is) {
        return {fill(Text::saidstays, {text(name), was}), false};
    }
    return {fill(b > a ? rose : fell, {text(name), was, is}), true};
}

// The first letter made a capital, where it is a lower-case ASCII one.
std::string capitalised(std::string s) {
    if (!s.empty() && s[0] >= 'a' && s[0] <= 'z') {
        s[0] = static_cast<char>(s[0] - 'a' + 'A');
    }
    return s;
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

// The kicks' keys in the order their previews' tones are heard, from the
// lowest to the highest: the longest period first, an open orbit (period
// 0) before them all.
std::string previewsorder(const std::array<double, 4> &periods) {
    std::array<std::size_t, 4> order{0, 1, 2, 3};
    auto length = [&](std::size_t i) { return periods[i] > 0.0 ? periods[i] : HUGE_VAL; };
    for (std::size_t i = 1; i < order.size(); ++i) { // the kicks' order among equals
        for (std::size_t j = i; j > 0 && length(order[j]) > length(order[j - 1]); --j) {
            std::swap(order[j], order[j - 1]);
        }
    }
    std::string out;
    for (const std::size_t i : order) {
        out += (out.empty() ? "" : ", ") + std::string(kicks[i].keylabel);
    }
    return out;
}

} // namespace

std::string changesentence(const FrameView &before, const FrameView &now) {
    // From a frozen pair, or onto a closed orbit from an open one, there is
    // no before worth telling: the orbit as it is.
    if (before.frozen || now.frozen || (now.orbit.bound && !before.orbit.bound)) {
        return orbitsentence(now);
    }
    const Readout was = makereadout(before.orbit, Lesson{}, 0.0, false);
    const Readout is = makereadout(now.orbit, Lesson{}, 0.0, false);
    std::vector<std::pair<std::string, bool>> parts;
    if (now.orbit.bound) {
        parts.push_back(changepart(Text::apoapsis, was, is, before.orbit.apoapsis,
                                   now.orbit.apoapsis, Text::saidrose, Text::saidfell));
    }
    parts.push_back(changepart(Text::periapsis, was, is, before.orbit.periapsis,
                               now.orbit.periapsis, Text::saidrose, Text::saidfell));
    // Those that changed first, each group in its order.
    std::stable_partition(parts.begin(), parts.end(), [](const auto &p) { return p.second; });
    std::string out;
    for (const auto &p : parts) {
        out += (out.empty() ? "" : text(Text::saidpartsep)) + p.first;
    }
    out += text(Text::saidpartsep);
    if (!now.orbit.bound) {
        out += text(before.orbit.bound ? Text::saidnowopen : Text::saidstaysopen);
    } else {
        out += changepart(Text::period, was, is, before.orbit.period, now.orbit.period,
                          Text::saidfromto, Text::saidfromto)
                   .first;
    }
    return fill(Text::saidend, {capitalised(out)});
}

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

Announcement announce(const FrameView &before, const FrameView &now) {
    Announcement a;
    const unsigned long long kicks =
        now.tally.kicks >= before.tally.kicks ? now.tally.kicks - before.tally.kicks : 0;
    const bool reset = now.tally.resets != before.tally.resets;
    const bool collision = now.frozen && !before.frozen;

    // The kicks, and what they left: the new orbit, or a pair still frozen
    // (a kick does not move a frozen pair; the collision is said below).
    // What changed of the orbit, before and after, once, after the kicks
    // or the reset that changed it.
    auto changed = [&] {
        if (collision) {
            return;
        }
        if (now.frozen) {
            a.sentences.push_back({text(Text::saidstillfrozen), true});
            return;
        }
        a.sentences.push_back({changesentence(before, now), true, true});
        a.from = before;
        a.to = now;
    };
    if (reset && kicks > 0 && now.tally.resetlast) {
        // The reset came after: the kicks' orbit is gone already.
        a.sentences.push_back({kicksentence(kicks, now.tally.lastkick)});
        a.sentences.push_back({text(Text::saidreset)});
    } else {
        if (reset) {
            a.sentences.push_back({text(Text::saidreset)});
        }
        if (kicks > 0) {
            a.sentences.push_back({kicksentence(kicks, now.tally.lastkick)});
        }
    }
    if (reset || kicks > 0) {
        changed();
    }
    a.changesorbit = reset || kicks > 0 || collision;
    if (collision) {
        a.sentences.push_back({text(Text::collisionbanner), true});
    }
    if (now.escaping && !before.escaping && kicks == 0 && !reset) {
        a.sentences.push_back({text(Text::escapebanner), true});
        a.changesorbit = true;
    }
    if (now.goal.shown && (!before.goal.shown || now.goal.number != before.goal.number)) {
        a.sentences.push_back({now.goal.said});
    }
    if (now.goal.shown && before.goal.shown && now.goal.reached > before.goal.reached) {
        a.sentences.push_back({now.goal.score});
    }
    if (now.paused != before.paused) {
        a.sentences.push_back({text(now.paused ? Text::saidpaused : Text::saidrunning)});
    }
    if (now.speed != before.speed) {
        a.sentences.push_back({fill(Text::saidspeed, {speedname(now.speed)})});
    }
    // Sound.
    if (now.nodevice && !before.nodevice) {
        a.sentences.push_back({text(Text::nosounddevice)});
    }
    if (now.volume != before.volume) {
        a.sentences.push_back({fill(Text::saidvolume, {std::to_string(now.volume)})});
    }
    if (now.sound.previewplays > before.sound.previewplays && now.views.on(View::sound) &&
        !now.nodevice) {
        a.sentences.push_back(
            {fill(Text::saidpreviewtones, {previewsorder(now.sound.previewperiods)}), true});
    }
    return a;
}

Announcement merge(const Announcement &earlier, const Announcement &later) {
    Announcement out = earlier;
    if (later.changesorbit) {
        std::erase_if(out.sentences, [](const Sentence &s) { return s.orbit; });
    }
    std::vector<Sentence> added = later.sentences;
    if (earlier.from && later.to) {
        // The change told from the orbit before the first of them.
        for (Sentence &s : added) {
            if (s.change) {
                s.text = changesentence(*earlier.from, *later.to);
            }
        }
    }
    out.sentences.insert(out.sentences.end(), added.begin(), added.end());
    out.changesorbit = earlier.changesorbit || later.changesorbit;
    out.from = earlier.from ? earlier.from : later.from;
    out.to = later.to ? later.to : earlier.to;
    if (later.changesorbit && !later.from) {
        out.from = out.to = std::nullopt; // the collision or an escape: a new start
    }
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
    return flush();
}

std::string AnnouncementQueue::flush() {
    std::string out = pending_.text();
    pending_ = Announcement{};
    return out;
}

} // namespace app
