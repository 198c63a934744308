#include "app/frame/frameview.h"

#include "app/controls/panelfocus.h"
#include "app/scene/scene.h"
#include "app/scene/sound.h"
#include "app/teaching/goalreadout.h"
#include "app/teaching/vectors.h"
#include "app/texts/texts.h"
#include "sim/integrator.h"

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>
#include <memory>
#include <numbers>

namespace app {

namespace {

void takepaths(FrameView &v, FrameStore &store) {
    const std::array<sim::Vec3, 4> state{v.central->pos, v.central->vel, v.test->pos, v.test->vel};
    if (store.pathsfor != state) {
        auto paths = std::make_shared<std::array<KickPreviewPath, 4>>();
        kickpreviewpaths(*v.central, *v.test, *paths);
        store.previewpaths = std::move(paths);
        store.pathsfor = state;
    }
    v.previewpaths = store.previewpaths;
}

void takevectors(FrameView &v) {
    const Palette &colours = palette(v.theme);
    v.vectors.push_back(velocityarrow(*v.test, colours));
    v.vectors.push_back(pullarrow(*v.central, *v.test, colours));
    if (v.triangle) {
        for (const Arrow &a : trianglearrows(*v.triangle, colours)) {
            v.vectors.push_back(a);
        }
    }
}

bool samelines(const std::vector<ReadoutLine> &a, const std::vector<ReadoutLine> &b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const ReadoutLine &x, const ReadoutLine &y) {
                          return x.label == y.label && x.value == y.value;
                      });
}

// The panels' numbers for `v`, when they are due.
void takenumbers(const FrameView &v, double now, FrameStore &store) {
    if (store.numbers != nullptr && now < store.nexttake &&
        v.lessonrevision == store.lessonrevision && v.language == store.language &&
        v.views == store.views && v.paused == store.paused &&
        goalplay.revision == store.goalrevision) {
        return;
    }
    store.goalrevision = goalplay.revision;
    store.nexttake = now + numbersinterval;
    store.lessonrevision = v.lessonrevision;
    store.language = v.language;
    store.views = v.views;
    store.paused = v.paused;
    // Taken into a new snapshot: the frames that hold the last one keep it.
    PanelNumbers n = store.numbers != nullptr ? *store.numbers : PanelNumbers{};
    ++n.taken;
    Readout fresh = makereadout(v.orbit, lesson, v.stepspersecond, v.frozen);
    if (!samelines(fresh.lines, n.readout.lines) || fresh.frozen != n.readout.frozen ||
        fresh.escaping != n.readout.escaping) {
        n.readout = std::move(fresh);
        ++n.revision;
    }
    n.goal.clear();
    if (v.goal.shown) {
        n.goal = goallines(goalplay);
    }
    n.previews.reset();
    if (v.views.on(View::previews) && !v.frozen) {
        n.previews = kickpreviews(*v.central, *v.test);
    }
    n.energy = energybars(v.orbit);
    n.kepler = keplerratio(v.orbit);
    n.chartlines = plotreference(v.orbit, v.frozen);
    n.chartscale = plotscale(distanceplot, n.chartlines);
    n.chartcapacity = distanceplot.capacity();
    n.chart.clear();
    for (std::size_t i = 0; i < distanceplot.size(); ++i) {
        n.chart.push_back(distanceplot.sample(i));
    }
    store.numbers = std::make_shared<const PanelNumbers>(std::move(n));
}

// The goal shown in `v`: its title row as the numbers hold it (taken
// afresh with every change of the attempt), its count and its score.
void takegoal(FrameView &v) {
    GoalShown &g = v.goal;
    const ReadoutLine title =
        !v.numbers->goal.empty() ? v.numbers->goal.front() : goallines(goalplay).front();
    g.number = goalplay.number();
    g.said = fill(Text::saidgoal, {title.label, title.value});
    g.reached = goalplay.reached;
    g.done = goalplay.run.status == GoalStatus::reached;
    if (g.reached > 0 || g.done) {
        g.score = goalscore(goalplay.goal(), goalplay.run);
    }
}

// The sound's cues for `v`. An apsis is passed where the radial speed
// changes sign between two frames with no key command between them (a
// kick turns it at once) on an orbit whose apsides are marked.
void takesound(FrameView &v, FrameStore &store) {
    auto &s = store.sound;
    SoundCues &c = v.sound;
    v.volume = soundsettings.volume;
    v.nodevice = soundsettings.nodevice;
    c.on = v.views.on(View::sound) && !v.nodevice;
    c.volume = v.volume / 100.0;
    c.running = !v.paused && !v.frozen;
    c.speed = v.frozen ? 0.0 : v.orbit.speed;

    const double radial = sim::dot(v.test->pos - v.central->pos, v.test->vel - v.central->vel);
    const int sign = radial > 0.0 ? 1 : radial < 0.0 ? -1 : 0;
    const bool keyed = !(v.tally == s.tally);
    if (!keyed && !v.frozen && markapsides(v.orbit) && sign != 0 && s.radialsign != 0 &&
        sign != s.radialsign) {
        ++(sign > 0 ? s.periapses : s.apoapses);
    }
    if (sign != 0) {
        s.radialsign = sign;
    }
    s.tally = v.tally;
    s.collisions += v.frozen && !s.frozen ? 1 : 0;
    s.escapes += v.escaping && !s.escaping ? 1 : 0;
    s.frozen = v.frozen;
    s.escaping = v.escaping;

    c.periapses = s.periapses;
    c.apoapses = s.apoapses;
    c.kicks = s.tally.kicks;
    c.lastkick =
        s.tally.lastkick != nullptr ? static_cast<int>(s.tally.lastkick - kicks.data()) : -1;
    c.events[static_cast<std::size_t>(SoundEvent::reset)] = s.tally.resets;
    c.events[static_cast<std::size_t>(SoundEvent::collision)] = s.collisions;
    c.events[static_cast<std::size_t>(SoundEvent::escape)] = s.escapes;
    c.events[static_cast<std::size_t>(SoundEvent::goal)] = goalplay.reached;

    // The previews' periods, worked out when asked for.
    if (soundsettings.previewplays != s.previewplays) {
        s.previewplays = soundsettings.previewplays;
        const std::array<KickPreview, 4> previews = kickpreviews(*v.central, *v.test);
        for (std::size_t i = 0; i < previews.size(); ++i) {
            const sim::OrbitElements &o = previews[i].orbit;
            s.previewperiods[i] =
                previews[i].valid && o.bound && std::isfinite(o.period) ? o.period : 0.0;
        }
    }
    c.previewplays = s.previewplays;
    c.previewperiods = s.previewperiods;
}

// Two unit vectors across the plane of unit normal `n`.
std::array<sim::Vec3, 2> planeaxes(const sim::Vec3 &n) {
    const sim::Vec3 other =
        std::abs(n.x) < 0.9 ? sim::Vec3{1.0, 0.0, 0.0} : sim::Vec3{0.0, 1.0, 0.0};
    const sim::Vec3 c = sim::cross(n, other);
    const sim::Vec3 u = c / sim::mag(c);
    return {u, sim::cross(n, u)};
}

// Where `p` lands in the drawing area, in pixels.
glm::vec2 onscreen(const glm::mat4 &viewproj, const sim::Vec3 &p, int width, int height) {
    const glm::vec4 clip = viewproj * glm::vec4(static_cast<float>(p.x), static_cast<float>(p.y),
                                                static_cast<float>(p.z), 1.0F);
    const float w = std::abs(clip.w) > 1e-6F ? clip.w : 1e-6F;
    return {clip.x / w * 0.5F * static_cast<float>(width),
            clip.y / w * 0.5F * static_cast<float>(height)};
}

// The dashes of a goal's circle: this many, each half of its stretch.
constexpr int goaldashes = 48;
constexpr int dashpoints = 4;

// The dashes of `v`'s goal circles, as the camera shows them in lines
// `width` pixels wide.
void takeringdashes(FrameView &v, float width) {
    const float aspect = static_cast<float>(v.width) / static_cast<float>(v.height);
    const glm::mat4 viewproj = v.camera.projection(static_cast<double>(aspect)) * v.view;
    const std::vector<GoalRing> &rings = v.goalrings;
    for (std::size_t i = 0; i < rings.size(); ++i) {
        const GoalRing &ring = rings[i];
        GoalRingDashes &drawn = v.goalringdashes.emplace_back();
        bool again = false;
        for (std::size_t j = 0; j < i; ++j) {
            again =
                again || (rings[j].radius == ring.radius && rings[j].tolerance == ring.tolerance);
        }
        if (again) {
            continue;
        }
        drawn.drawn = true;
        const auto [a, b] = planeaxes(ring.normal);
        // The band's width on the screen, the widest way round.
        float band = 0.0F;
        for (const sim::Vec3 &dir : {a, b}) {
            const glm::vec2 inner = onscreen(
                viewproj, ring.centre + dir * (ring.radius - ring.tolerance), v.width, v.height);
            const glm::vec2 outer = onscreen(
                viewproj, ring.centre + dir * (ring.radius + ring.tolerance), v.width, v.height);
            band = std::max(band, glm::length(outer - inner));
        }
        const bool apart = band > 3.0F * width;
        for (const double radius : {ring.radius - ring.tolerance, ring.radius + ring.tolerance}) {
            const double r = apart ? radius : ring.radius;
            for (int d = 0; d < goaldashes && r > 0.0; ++d) {
                std::vector<sim::Vec3> &dash = drawn.dashes.emplace_back();
                for (int k = 0; k <= dashpoints; ++k) {
                    const double angle = 2.0 * std::numbers::pi *
                                         (d + 0.5 * k / static_cast<double>(dashpoints)) /
                                         goaldashes;
                    dash.push_back(ring.centre + (a * std::cos(angle) + b * std::sin(angle)) * r);
                }
            }
            if (!apart) {
                break;
            }
        }
    }
}

// The overlay's labels and free view in the window `layout` lays out, as
// the camera places them for the frame's drawing area.
void takeoverlaylabels(FrameView &v, const OverlayLayout &layout) {
    if (v.overlay) {
        const float aspect = static_cast<float>(v.width) / static_cast<float>(v.height);
        const glm::mat4 viewproj = v.camera.projection(static_cast<double>(aspect)) * v.view;
        v.labels = takelabels(v, viewproj, layout);
        v.moving = takemovinglabels(v, viewproj, layout);
        v.free = freeview(layout);
    }
}

} // namespace

FrameView takeframe(const FrameInput &in, FrameStore &store) {
    FrameView v;
    v.width = in.width;
    v.height = in.height;
    v.overlay = in.overlay;
    v.pixelratio = std::isfinite(in.pixelratio) && in.pixelratio > 0.0F ? in.pixelratio : 1.0F;
    v.pixelscale = std::clamp(v.pixelratio, 1.0F, 4.0F);

    v.camera = scene.camera;
    v.view = v.camera.view();
    v.range = v.camera.range();
    const std::array<const sim::Body *, 3> spheres{sphere1.body, sphere2.body, sphere3.body};
    for (std::size_t i = 0; i < v.bodies.size(); ++i) {
        if (const sim::Body *b = spheres[i]) {
            v.bodies[i] = {true, b->pos, b->vel, b->radius, b->colour};
        }
    }
    v.central = sim::m2;
    v.test = sim::m3;
    v.trailrevision = trail3.revision();
    v.trailsize = trail3.size();
    // The trail changes every few steps: a new snapshot only then.
    if (store.trail == nullptr || store.trail->revision() != v.trailrevision ||
        store.trail->size() != v.trailsize) {
        store.trail = std::make_shared<const Trail>(trail3);
    }
    v.trail = store.trail;
    v.pointer = pointer;
    v.frozen = sim::isfrozen();

    v.orbit = sim::orbitelements(*v.central, *v.test);
    v.escaping = !v.frozen && sim::escaping(v.orbit);
    v.distance = sim::mag(v.test->pos - v.central->pos);
    if (!v.frozen && markapsides(v.orbit)) {
        v.periapsis = sim::periapsispoint(v.orbit, v.central->pos);
        v.apoapsis = sim::apoapsispoint(v.orbit, v.central->pos);
    }

    v.paused = timecontrol.paused();
    v.speed = timecontrol.speed();
    // No pace while time stands still, from the frame it stops in.
    v.stepspersecond = v.paused ? 0.0 : in.stepspersecond;
    v.views = views;
    v.theme = theme();
    v.language = language();
    v.panelfocus = panelfocus;
    v.help = helpshown();
    v.touch = in.touch;
    v.lessonrevision = lesson.revision;
    v.triangle = lesson.triangle;
    v.tally = lesson.tally;
    v.simtime = lesson.simtime;
    v.goalrevision = goalplay.revision;

    if (v.views.on(View::goals)) {
        v.goal.shown = true;
        if (v.overlay && !v.frozen) {
            v.goalrings = goalrings(goalplay.goal(), v.central->pos, v.orbit.normal);
        }
    }
    if (!v.goalrings.empty() && v.width > 0 && v.height > 0) {
        takeringdashes(v, palette(v.theme).linewidth * v.pixelscale);
    }
    if (v.overlay && !v.frozen) {
        const std::array<sim::Vec3, 4> state{v.central->pos, v.central->vel, v.test->pos,
                                             v.test->vel};
        if (store.orbitfor != state) {
            sim::orbitpath(v.orbit, v.central->pos, sim::defaultpathradius, {}, store.orbitpath);
            store.orbitfor = state;
        }
        v.orbitpath = store.orbitpath;
    }
    v.goalreached = goalplay.reached != store.goalsreached;
    store.goalsreached = goalplay.reached;
    if (v.overlay && v.views.on(View::previews) && !v.frozen) {
        takepaths(v, store);
    }
    if (v.views.on(View::vectors) && !v.frozen) {
        takevectors(v);
    }
    takenumbers(v, in.now, store);
    v.numbers = store.numbers;
    if (v.goal.shown) {
        takegoal(v);
    }
    takesound(v, store);
    takeoverlaylabels(v, in.layout);
    return v;
}

bool controlon(const FrameView &frame, const PanelControl &c) {
    switch (c.control.kind) {
    case ControlKind::togglepause:
        return frame.paused;
    case ControlKind::setspeed:
        return frame.speed == c.control.speed;
    case ControlKind::toggleview:
        return frame.views.on(c.control.view);
    case ControlKind::setlanguage:
        return frame.language == c.control.language;
    case ControlKind::togglekey:
        return frame.help.key;
    case ControlKind::togglelegend:
        return frame.help.legend;
    case ControlKind::key:
    case ControlKind::step:
    case ControlKind::wholeorbit:
    case ControlKind::about:
    case ControlKind::nextgoal:
    case ControlKind::softer:
    case ControlKind::louder:
    case ControlKind::hearpreviews:
    case ControlKind::describe:
    case ControlKind::turnleft:
    case ControlKind::turnright:
    case ControlKind::turnup:
    case ControlKind::turndown:
    case ControlKind::zoomin:
    case ControlKind::zoomout:
        break;
    }
    return false;
}

} // namespace app
