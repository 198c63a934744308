#include "loop.h"

#include "distanceplot.h"
#include "scene.h"
#include "sim/bodies.h"
#include "timecontrol.h"

namespace app {

bool afterpacing() {
    if (!timecontrol.takestep()) {
        return false;
    }
    advance();
    distanceplot.stepped(sim::mag(sim::m3.pos - sim::m2.pos));
    return true;
}

} // namespace app
