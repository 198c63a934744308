#include "app/play/step.h"

#include "app/scene/scene.h"
#include "app/teaching/distanceplot.h"
#include "app/teaching/goalplay.h"
#include "app/teaching/lesson.h"
#include "app/time/timecontrol.h"
#include "sim/bodies.h"
#include "sim/integrator.h"

namespace app {

bool afterpacing() {
    if (!timecontrol.takestep()) {
        return false;
    }
    advance();
    lesson.simtime += sim::dt;
    distanceplot.stepped(sim::mag(sim::m3.pos - sim::m2.pos));
    goalstepped();
    return true;
}

} // namespace app
