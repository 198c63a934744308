// What a screen reader is told when something happens: a kick (with what
// it changed of the orbit, before and after), a reset (the same), pause
// and resume, a change of speed, the collision freeze and an escape, a goal
// shown and a goal reached, the sound's volume, a missing sound device and
// the order of the previews' tones; never a value that only moves on. Pure:
// the page's live region (app/display/web/pageaccess.cpp) asks it once a
// frame, comparing the frame before with the frame now (what each shows,
// held by value), and merges what comes within one second into one message.
#pragma once

#include "app/frame/frameview.h"
#include "app/teaching/lesson.h"
#include "app/time/timecontrol.h"
#include "sim/orbit.h"

#include <optional>
#include <string>
#include <vector>

namespace app {

// One sentence, and whether it tells the orbit (a later change of orbit
// makes it stale).
struct Sentence {
    std::string text;
    bool orbit = false;
    bool change = false; // what changed of the orbit, from `from` to `to`
    bool operator==(const Sentence &) const = default;
};

struct Announcement {
    std::vector<Sentence> sentences;
    bool changesorbit = false; // a kick, a reset or the collision
    // Where a sentence says what changed: the frames before and after.
    // Merged, the change is told from the first before to the last after.
    std::optional<FrameView> from, to;
    bool empty() const { return sentences.empty(); }
    // The sentences, separated by spaces.
    std::string text() const;
};

// What changed of the orbit from `before` to `now`, in one sentence:
// "Apoapsis rose from 10.0 to 25.7; periapsis stays 10.0; period from 6.3
// to 15.0.", the figures as the readout writes them, those that changed
// first.
std::string changesentence(const FrameView &before, const FrameView &now);

// What happened between frame `before` and frame `now`, worth saying;
// empty if nothing.
Announcement announce(const FrameView &before, const FrameView &now);

// `later` after `earlier` as one message: a later change of orbit drops the
// earlier sentences that told the orbit.
Announcement merge(const Announcement &earlier, const Announcement &later);

// Announcements merged over one second: the first of a quiet spell opens a
// window of `window` seconds, and everything that comes within it is said
// together when it closes; so the live region changes at most once a second.
class AnnouncementQueue {
  public:
    static constexpr double window = 1.0;

    // Adds `a`, made at `now` (seconds, any clock); an empty one is ignored.
    void add(const Announcement &a, double now);
    // The merged message once its window has closed at `now`, else empty.
    std::string take(double now);
    // The merged message at once, its window open or not (for words that
    // must follow it without waiting), else empty.
    std::string flush();

  private:
    Announcement pending_;
    double opened_ = 0.0;
};

} // namespace app
