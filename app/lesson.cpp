#include "lesson.h"

#include "scene.h"
#include "sim/bodies.h"

namespace app {

Lesson lesson;

namespace {

const char *kickname(const std::string &key) {
    if (key == "up") {
        return "prograde";
    }
    if (key == "down") {
        return "retrograde";
    }
    if (key == "left") {
        return "inward";
    }
    if (key == "right") {
        return "outward";
    }
    return nullptr;
}

} // namespace

void observekeys() {
    KeyHandler inner = scene.keyhandler;
    if (!inner) {
        return;
    }
    scene.keyhandler = [inner](const KeyEvent &evt) {
        const sim::Vec3 before = sim::m3.vel;
        inner(evt);
        if (evt.key == "1") {
            lesson.restart();
        } else if (const char *name = kickname(evt.key)) {
            const double dv = sim::mag(sim::m3.vel - before);
            if (dv > 0.0) {
                lesson.lastkick = name;
                lesson.lastkickdv = dv;
            }
        }
        ++lesson.revision;
    };
}

} // namespace app
