#include "lesson.h"

#include "keyinput.h"
#include "keys.h"
#include "scene.h"
#include "sim/bodies.h"

namespace app {

Lesson lesson;

void observekeys() {
    KeyHandler inner = scene.keyhandler;
    if (!inner) {
        return;
    }
    scene.keyhandler = [inner](const KeyEvent &evt) {
        const sim::Vec3 before = sim::m3.vel;
        const std::optional<sim::Vec3> delta_v = kickdelta(evt.key, sim::m3);
        inner(evt);
        KeyTally &tally = lesson.tally;
        if (evt.key == resetkey) {
            lesson.restart();
            ++tally.resets;
            tally.resetlast = true;
        } else if (const Kick *kick = findkick(evt.key)) {
            const double dv = sim::mag(sim::m3.vel - before);
            if (dv > 0.0) {
                lesson.lastkick = kick->action;
                lesson.lastkickdv = dv;
                ++tally.kicks;
                tally.resetlast = false;
                tally.lastkick = kick->action;
                if (delta_v) {
                    lesson.triangle = KickTriangle{sim::m3.pos, before, *delta_v, sim::m3.vel};
                }
            }
        }
        ++lesson.revision;
    };
}

} // namespace app
