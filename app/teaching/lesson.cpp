#include "app/teaching/lesson.h"

namespace app {

Lesson lesson;

void Lesson::noted(const KeyResult &r) {
    if (r.reset) {
        restart();
        ++tally.resets;
        tally.resetlast = true;
        return;
    }
    if (r.kick != nullptr) {
        lastkick = r.kick;
        lastkickdv = sim::mag(r.after - r.before);
        triangle = KickTriangle{r.at, r.before, r.delta_v, r.after};
        ++tally.kicks;
        tally.resetlast = false;
        tally.lastkick = r.kick;
    }
    ++revision;
}

} // namespace app
