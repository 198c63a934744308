#include "momentplay.h"

#include "keys.h"
#include "kickpreview.h"
#include "loop.h"
#include "scene.h"
#include "timecontrol.h"
#include "views.h"

#include <vector>

namespace app {

namespace {

std::vector<MomentKick> noted; // since the last reset
long long resetsteps = 0;      // the time controls' step count at the last reset

long long stepssincereset() {
    return timecontrol.steps() - resetsteps;
}

} // namespace

void observemoment() {
    resetsteps = timecontrol.steps();
    noted.clear();
    KeyHandler inner = scene.keyhandler;
    if (!inner) {
        return;
    }
    scene.keyhandler = [inner](const KeyEvent &evt) {
        inner(evt);
        if (evt.key == resetkey) {
            noted.clear();
            resetsteps = timecontrol.steps();
        } else if (findkick(evt.key) != nullptr) {
            noted.push_back({stepssincereset(), evt.key});
        }
    };
}

Moment currentmoment() {
    Moment m;
    m.kicks = noted;
    m.step = stepssincereset();
    m.paused = timecontrol.paused();
    m.speed = timecontrol.speed();
    m.previews = previewkicks;
    m.projector = theme() == Theme::projector;
    m.vectors = showvectors;
    m.energy = showenergy;
    return m;
}

void replaymoment(const Moment &m) {
    scene.keyhandler(KeyEvent{resetkey});
    timecontrol.resume();
    auto next = m.kicks.begin();
    for (long long step = 0;; ++step) {
        for (; next != m.kicks.end() && next->step == step; ++next) {
            scene.keyhandler(KeyEvent{next->key});
        }
        if (step >= m.step) {
            break;
        }
        afterpacing();
    }
    if (m.paused) {
        timecontrol.pause();
    }
    timecontrol.setspeed(m.speed);
    previewkicks = m.previews;
    settheme(m.projector ? Theme::projector : Theme::dark);
    showvectors = m.vectors;
    showenergy = m.energy;
}

} // namespace app
