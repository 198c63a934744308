#include "scene.h"

#include "distanceplot.h"
#include "keyinput.h"
#include "lesson.h"
#include "sim/integrator.h"

namespace app {

Scene scene{windowtitle, windowwidth, windowheight, true, {}, {}};
Sphere sphere1;
Sphere sphere2;
Sphere sphere3;
Trail trail3{trailinterval, traillimit};
Arrow pointer;

namespace {
Theme current = Theme::dark;
} // namespace

Theme theme() {
    return current;
}

void settheme(Theme t) {
    current = t;
    const Palette &p = palette(t);
    sim::m1.colour = p.m1;
    sim::m2.colour = p.m2;
    sim::m3.colour = p.m3;
    pointer.colour = p.arrow;
}

void startup() {
    scene.autoscale = false;

    sphere1 = Sphere{&sim::m1};
    sphere2 = Sphere{&sim::m2};
    sphere3 = Sphere{&sim::m3};
    trail3 = Trail{trailinterval, traillimit};

    pointer = Arrow{pointerpark, {1.0, 1.0, 1.0}, 1.0, {}};
    settheme(current);

    scene.keyhandler = keyInput;
    restart();
    sim::dt = 0.02;
    lesson.restart();
}

void restart() {
    sim::applystart();
    scene.setrange(startrange);
    sim::resetscene(sim::m1, sim::m2, sim::m3);
    pointer.pos = pointerpark;
    trail3.clear();
    distanceplot.clear();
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
