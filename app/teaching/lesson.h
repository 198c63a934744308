// What the teaching overlay follows beyond the bodies themselves: the
// simulated time since the last reset and the last kick, told by the key
// path (app/play/keypath.h) what each key did.
#pragma once

#include "app/controls/keyinput.h"
#include "app/controls/keys.h"
#include "app/teaching/vectors.h"

#include <optional>

namespace app {

// The key commands that took effect, kept across resets.
struct KeyTally {
    unsigned long long kicks = 0;  // key commands that changed the test body's velocity
    unsigned long long resets = 0; // resets to the start
    bool resetlast = false;        // the latest of them was a reset
    const Kick *lastkick = nullptr;
    bool operator==(const KeyTally &) const = default;
};

struct Lesson {
    double simtime = 0.0;           // time units since start-up or the last reset
    const Kick *lastkick = nullptr; // since the last reset
    double lastkickdv = 0.0;
    // The last kick's velocity triangle, kept until the next kick or reset.
    std::optional<KickTriangle> triangle;
    unsigned long long revision = 0; // grows with every key command handled
    KeyTally tally;

    // Back to the start: the clock at zero, no kick yet. The revision grows.
    void restart() {
        simtime = 0.0;
        lastkick = nullptr;
        lastkickdv = 0.0;
        triangle.reset();
        ++revision;
    }

    // Notes what a key did: a kick with its velocity triangle, or a reset.
    void noted(const KeyResult &r);
};

extern Lesson lesson;

} // namespace app
