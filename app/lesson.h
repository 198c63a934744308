// What the teaching overlay follows beyond the bodies themselves: the
// simulated time since the last reset and the last kick.
#pragma once

#include "vectors.h"

#include <optional>
#include <string>

namespace app {

struct Lesson {
    double simtime = 0.0; // time units since start-up or the last reset
    std::string lastkick; // the last kick's action (see keys.h), or empty
    double lastkickdv = 0.0;
    // The last kick's velocity triangle, kept until the next kick or reset.
    std::optional<KickTriangle> triangle;
    unsigned long long revision = 0; // grows with every key command handled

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
