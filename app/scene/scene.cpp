#include "app/scene/scene.h"

#include "sim/integrator.h"

namespace app {

Scene scene{windowtitle, windowwidth, windowheight, {}, {}};
Sphere sphere1;
Sphere sphere2;
Sphere sphere3;
Trail trail3{trailinterval, traillimit};
Arrow pointer;

namespace {
bool forced = false;
} // namespace

Theme theme() {
    if (forced) {
        return Theme::contrast;
    }
    return views.on(View::projector) ? Theme::projector : Theme::dark;
}

bool forcedcolours() {
    return forced;
}

void setforcedcolours(bool on) {
    forced = on;
    setviews(views); // the bodies in the look's colours
}

void setviews(const Views &v) {
    views = v;
    const Palette &p = palette(theme());
    sim::m1.colour = p.m1;
    sim::m2.colour = p.m2;
    sim::m3.colour = p.m3;
    pointer.colour = p.arrow;
}

void settheme(Theme t) {
    Views v = views;
    v.set(View::projector, t == Theme::projector);
    setviews(v);
}

void startup() {
    sphere1 = Sphere{&sim::m1};
    sphere2 = Sphere{&sim::m2};
    sphere3 = Sphere{&sim::m3};
    trail3 = Trail{trailinterval, traillimit};

    pointer = Arrow{pointerpark, {1.0, 1.0, 1.0}, pointershaft, {}};
    setviews(views);

    restart();
    sim::dt = 0.02;
}

void restart() {
    sim::applystart();
    scene.setrange(startrange);
    sim::resetscene(sim::m1, sim::m2, sim::m3);
    pointer.pos = pointerpark;
    trail3.clear();
}

void advance() {
    // A frozen pair's positions are not updated, so the trail stays still.
    const bool moves = !sim::isfrozen();
    sim::rkstep();
    if (moves) {
        trail3.positionupdated(sim::m3.pos);
    }
}

} // namespace app
