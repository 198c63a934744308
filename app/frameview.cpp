#include "frameview.h"

#include "scene.h"
#include "sim/integrator.h"
#include "views.h"

namespace app {

FrameView takeframe(int width, int height, bool overlay, std::array<KickPreviewPath, 4> &previews) {
    FrameView v;
    v.width = width;
    v.height = height;
    v.camera = &scene.camera;
    v.spheres = {sphere1.body, sphere2.body, sphere3.body};
    v.central = &sim::m2;
    v.test = &sim::m3;
    v.trail = &trail3;
    v.pointer = &pointer;
    v.frozen = sim::isfrozen();
    v.orbit = sim::orbitelements(sim::m2, sim::m3);
    v.paused = timecontrol.paused();
    v.speed = timecontrol.speed();
    v.previewkicks = previewkicks;
    v.showvectors = showvectors;
    v.showenergy = showenergy;
    v.triangle = lesson.triangle ? &*lesson.triangle : nullptr;
    v.theme = theme();
    v.overlay = overlay;
    if (overlay && !v.frozen && previewkicks) {
        kickpreviewpaths(sim::m2, sim::m3, previews);
        v.previews = &previews;
    }
    return v;
}

bool controlon(const FrameView &frame, const PanelControl &c) {
    if (c.key != nullptr) {
        return false;
    }
    switch (c.control.kind) {
    case ControlKind::togglepause:
        return frame.paused;
    case ControlKind::setspeed:
        return frame.speed == c.control.speed;
    case ControlKind::togglepreview:
        return frame.previewkicks;
    case ControlKind::toggletheme:
        return frame.theme == Theme::projector;
    case ControlKind::togglevectors:
        return frame.showvectors;
    case ControlKind::toggleenergy:
        return frame.showenergy;
    case ControlKind::setlanguage:
        return language() == c.control.language;
    case ControlKind::step:
    case ControlKind::wholeorbit:
        break;
    }
    return false;
}

} // namespace app
