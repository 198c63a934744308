#include "app/play/commands.h"

#include "app/controls/locks.h"
#include "app/play/keypath.h"
#include "app/scene/helpshown.h"
#include "app/scene/scene.h"
#include "app/scene/sound.h"
#include "app/teaching/goalplay.h"
#include "app/teaching/kickpreview.h"
#include "sim/bodies.h"
#include "sim/orbit.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace app {

namespace {

unsigned long long abouts = 0;
unsigned long long describes = 0;

// A press of a view's button turns it as a drag of this many radians, or
// zooms it as a click of the wheel.
constexpr double turnperpress = 0.2618; // 15 degrees
constexpr double zoomperpress = 0.8;

void dispatch(const Control &c) {
    if (locked(c)) {
        return;
    }
    switch (c.kind) {
    case ControlKind::key:
        if (c.key != nullptr) {
            handlekey(c.key);
        }
        break;
    case ControlKind::togglepause:
        timecontrol.togglepause();
        break;
    case ControlKind::step:
        timecontrol.step();
        break;
    case ControlKind::setspeed:
        timecontrol.setspeed(c.speed);
        break;
    case ControlKind::toggleview: {
        Views v = views;
        v.toggle(c.view);
        setviews(v);
        // A goal shown starts from its beginning, as "1" does.
        if (c.view == View::goals && v.on(View::goals)) {
            handlekey(resetkey);
        }
        break;
    }
    case ControlKind::wholeorbit: {
        // The orbit (out to the open orbit's reach, or the body), the body
        // and the central body in the part of the window the panels leave
        // free; before the panels are first drawn, the orbit from any side.
        const sim::OrbitElements el = sim::orbitelements(sim::m2, sim::m3);
        const double reach = std::max(sim::defaultpathradius, el.distance);
        std::vector<sim::Vec3> points = sim::orbitpath(el, sim::m2.pos, reach);
        points.push_back(sim::m2.pos);
        points.push_back(sim::m3.pos);
        if (const std::optional<double> range = fitrange(scene.camera, points, scene.free)) {
            scene.setrange(*range);
            break;
        }
        // The orbit is about the central body, a little off the view's centre.
        const glm::dvec3 centre = scene.camera.centre();
        const double offset = sim::mag(sim::m2.pos - sim::Vec3{centre.x, centre.y, centre.z});
        scene.setrange(wholeorbitrange(el, offset));
        break;
    }
    case ControlKind::about:
        ++abouts;
        break;
    case ControlKind::setlanguage:
        setlanguage(c.language);
        break;
    case ControlKind::nextgoal:
        // The next built-in goal (the first after a teacher's own).
        startgoal(goalplay.own ? 0 : goalplay.builtin + 1);
        break;
    case ControlKind::softer:
        stepvolume(-1);
        break;
    case ControlKind::louder:
        stepvolume(+1);
        break;
    case ControlKind::hearpreviews:
        ++soundsettings.previewplays;
        break;
    case ControlKind::describe:
        ++describes;
        break;
    case ControlKind::turnleft:
        scene.camera.rotate(-turnperpress, 0.0);
        break;
    case ControlKind::turnright:
        scene.camera.rotate(turnperpress, 0.0);
        break;
    case ControlKind::turnup:
        scene.camera.rotate(0.0, -turnperpress);
        break;
    case ControlKind::turndown:
        scene.camera.rotate(0.0, turnperpress);
        break;
    case ControlKind::zoomin:
        scene.camera.zoom(zoomperpress);
        break;
    case ControlKind::zoomout:
        scene.camera.zoom(1.0 / zoomperpress);
        break;
    case ControlKind::togglekey: {
        HelpShown h = helpshown();
        h.key = !h.key;
        sethelpshown(h);
        break;
    }
    case ControlKind::togglelegend: {
        HelpShown h = helpshown();
        h.legend = !h.legend;
        sethelpshown(h);
        break;
    }
    }
}

} // namespace

void followframe(const FrameView &frame) {
    scene.free = frame.free;
}

unsigned long long aboutrequests() {
    return abouts;
}

unsigned long long describerequests() {
    return describes;
}

void dispatchkeys(const std::vector<std::string> &keys) {
    // Taken out first: a command that queues again waits for the next call.
    for (const Control &c : takecommands()) {
        dispatch(c);
    }
    for (const std::string &key : keys) {
        if (!keylocked(key)) {
            handlekey(key);
        }
    }
}

void startgoal(std::size_t index) {
    choosegoal(index);
    Views v = views;
    v.set(View::goals, true);
    setviews(v);
    handlekey(resetkey); // not the learner's reset key: a lock on it does not stop this
}

} // namespace app
