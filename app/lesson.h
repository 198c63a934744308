// What the teaching overlay follows beyond the bodies themselves: the
// simulated time since the last reset and the last kick.
#pragma once

#include "vectors.h"

#include <optional>
#include <string>

namespace app {

// The key commands that took effect: the revision below grows with every
// key handled, "A" and Space too, so it cannot tell a kick from a key
// without effect. Kept across resets.
struct KeyTally {
    unsigned long long kicks = 0;  // key commands that changed the test body's velocity
    unsigned long long resets = 0; // resets to the start
    bool resetlast = false;        // the latest of them was a reset
    std::string lastkick;          // the last kick's action, "prograde"... (keys.h)
};

struct Lesson {
    double simtime = 0.0; // time units since start-up or the last reset
    std::string lastkick; // the last kick's action (see keys.h), or empty
    double lastkickdv = 0.0;
    // The last kick's velocity triangle, kept until the next kick or reset.
    std::optional<KickTriangle> triangle;
    unsigned long long revision = 0; // grows with every key command handled
    KeyTally tally;

    // Back to the start: the clock at zero, no kick yet. The revision grows.
    void restart() {
        simtime = 0.0;
        lastkick.clear();
        lastkickdv = 0.0;
        triangle.reset();
        ++revision;
    }
};

extern Lesson lesson;

// Wraps the scene's key handler so that each command handled is noted in
// `lesson`, a kick with its velocity triangle; the command itself is
// unchanged.
void observekeys();

} // namespace app
