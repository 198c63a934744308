#include "scene.h"

#include "keyinput.h"
#include "lesson.h"
#include "sim/integrator.h"

namespace app {

Scene scene{windowtitle, windowwidth, windowheight, true, {}, {}};
Sphere sphere1;
Sphere sphere2;
Sphere sphere3;
Trail trail3{2, 1000};
Arrow pointer;

void startup() {
    scene.autoscale = false;

    sim::m1.colour = sim::cyan;
    sim::m2.colour = sim::yellow;
    sim::m3.colour = sim::white;
    sphere1 = Sphere{&sim::m1};
    sphere2 = Sphere{&sim::m2};
    sphere3 = Sphere{&sim::m3};
    trail3 = Trail{2, 1000};

    pointer = Arrow{pointerpark, {1.0, 1.0, 1.0}, 1.0, orange};

    trail3.clear();
    scene.keyhandler = keyInput;
    sim::applystart();
    scene.setrange(startrange);
    sim::resetscene(sim::m1, sim::m2, sim::m3);
    sim::dt = 0.02;
    lesson.restart();
}

void advance() {
    // A frozen pair's positions are not updated, so the trail stays still.
    const bool moves = !sim::isfrozen();
    sim::rkstep();
    lesson.simtime += sim::dt;
    if (moves) {
        trail3.positionupdated(sim::m3.pos);
    }
}

} // namespace app
