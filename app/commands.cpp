#include "commands.h"

#include "kickpreview.h"
#include "scene.h"
#include "sim/bodies.h"
#include "sim/orbit.h"
#include "views.h"

#include <optional>
#include <utility>

namespace app {

namespace {

// A command: a key name, or a control where `control` is set.
struct Pending {
    std::string key;
    std::optional<Control> control;
};
std::vector<Pending> pending;

void dispatch(const std::string &key) {
    if (scene.keyhandler) {
        scene.keyhandler(KeyEvent{key});
    }
}

void dispatch(const Control &c) {
    switch (c.kind) {
    case ControlKind::togglepause:
        timecontrol.togglepause();
        break;
    case ControlKind::step:
        timecontrol.step();
        break;
    case ControlKind::setspeed:
        timecontrol.setspeed(c.speed);
        break;
    case ControlKind::togglepreview:
        previewkicks = !previewkicks;
        break;
    case ControlKind::toggletheme:
        settheme(theme() == Theme::projector ? Theme::dark : Theme::projector);
        break;
    case ControlKind::togglevectors:
        showvectors = !showvectors;
        break;
    case ControlKind::toggleenergy:
        showenergy = !showenergy;
        break;
    case ControlKind::wholeorbit: {
        // The orbit is about the central body, a little off the view's centre.
        const glm::dvec3 c = scene.camera.centre();
        const double offset = sim::mag(sim::m2.pos - sim::Vec3{c.x, c.y, c.z});
        scene.setrange(wholeorbitrange(sim::orbitelements(sim::m2, sim::m3), offset));
        break;
    }
    case ControlKind::setlanguage:
        setlanguage(c.language);
        break;
    }
}

void queue(Pending p) {
    if (pending.size() < maxpendingcommands) {
        pending.push_back(std::move(p));
    }
}

} // namespace

void queuecommand(const std::string &key) {
    queue({key, std::nullopt});
}

void queuecontrol(Control control) {
    queue({{}, control});
}

std::size_t pendingcommands() {
    return pending.size();
}

void clearcommands() {
    pending.clear();
}

void dispatchkeys(const std::vector<std::string> &keys) {
    // Taken out first: a handler that queues again waits for the next call.
    std::vector<Pending> now;
    now.swap(pending);
    for (const Pending &p : now) {
        if (p.control) {
            dispatch(*p.control);
        } else {
            dispatch(p.key);
        }
    }
    for (const std::string &key : keys) {
        dispatch(key);
    }
}

} // namespace app
