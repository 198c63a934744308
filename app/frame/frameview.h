// What one frame shows, worked out once a frame from the program's objects:
// the bodies, the camera, the trail, the orbit and its elements, the kick
// previews, the vectors, the energy, the chart's scale, the time controls,
// the views and the language. The picture's redraw key (picture.h), the
// scene, the overlay, the page and the announcements all read this one
// view; drawing code only draws it.
#pragma once

#include "app/controls/panelcontrols.h"
#include "app/frame/labelsshown.h"
#include "app/frame/soundcues.h"
#include "app/scene/camera.h"
#include "app/scene/display_objects.h"
#include "app/scene/helpshown.h"
#include "app/scene/palette.h"
#include "app/scene/views.h"
#include "app/teaching/distanceplot.h"
#include "app/teaching/goalplay.h"
#include "app/teaching/kickpreview.h"
#include "app/teaching/lesson.h"
#include "app/teaching/readout.h"
#include "app/teaching/vectors.h"
#include "app/time/timecontrol.h"
#include "sim/bodies.h"
#include "sim/orbit.h"

#include <array>
#include <cstddef>
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <string>

namespace app {

// The panels' numbers: taken afresh a few times a second, and at once
// after a key command, a change of language or of the views, so that they
// stand still long enough to read (and the overlay's cached picture stays
// valid in between).
struct PanelNumbers {
    Readout readout;
    // The kicks' orbits while the previews are on and the pair moves.
    std::optional<std::array<KickPreview, 4>> previews;
    // The energy view's bars and, on a bound orbit, Kepler's third law.
    EnergyBars energy;
    std::optional<KeplerRatio> kepler;
    // The distance chart: its samples (oldest first, `chartcapacity` at
    // most), its level lines and its scale.
    std::vector<float> chart;
    std::size_t chartcapacity = 0;
    std::optional<PlotReference> chartlines;
    PlotScale chartscale;
    // Goals: the goal's rows (goalreadout.h) while the goals are shown.
    std::vector<ReadoutLine> goal;
    unsigned long long taken = 0;    // times taken afresh
    unsigned long long revision = 0; // times the readout's text changed
};

// Numbers change four times a second, steady enough to read aloud.
inline constexpr double numbersinterval = 0.25;

// What a frame's view is worked out from, kept from one frame to the next
// so that what has not changed is not worked out again.
struct FrameStore {
    // Each made afresh whenever it is worked out (or, the trail, whenever
    // it changes), never changed after: a frame that holds one keeps what
    // it showed.
    std::shared_ptr<const std::array<KickPreviewPath, 4>> previewpaths;
    // The state the paths were worked out for.
    std::optional<std::array<sim::Vec3, 4>> pathsfor;
    // The predicted orbit's path, and the state it was sampled for.
    std::vector<sim::Vec3> orbitpath;
    std::optional<std::array<sim::Vec3, 4>> orbitfor;
    std::shared_ptr<const PanelNumbers> numbers;
    std::shared_ptr<const Trail> trail;
    // When the numbers were taken: the next time due, and what they followed.
    double nexttake = 0.0;
    unsigned long long lessonrevision = ~0ULL;
    Language language = Language::en;
    Views views;
    // Goals: the attempt's revision the numbers followed, and the times a
    // goal was reached that a frame has seen.
    unsigned long long goalrevision = ~0ULL;
    unsigned long long goalsreached = 0;
    // Sound: what the cues count, and what they were counted from.
    struct {
        int radialsign = 0; // of the test body's radial speed at the last frame
        KeyTally tally;
        bool frozen = false, escaping = false;
        std::uint64_t periapses = 0, apoapses = 0, collisions = 0, escapes = 0;
        std::uint64_t previewplays = 0;
        std::array<double, 4> previewperiods{};
    } sound;
    bool paused = false; // the steps/s go to 0 at once
};

// What the scene shows, held by value and filled once by takeframe: two
// frames whose scenes are equal draw the same scene.
struct SceneShown {
    int width = 0, height = 0; // of the drawing area, in pixels
    bool overlay = false;      // the teaching overlay is shown
    // The drawing area's pixels per screen unit, read once a frame (more
    // than 1 on a dense screen), and the scale of lines and text that
    // follows it, from 1 to 4.
    float pixelratio = 1.0F;
    float pixelscale = 1.0F;

    // Where the camera looks from and how far it sees.
    glm::mat4 view{1.0F};
    double range = 0.0;
    // What is drawn of each sphere's body (m1, m2, m3): the predicted
    // orbit follows its velocity.
    struct Body {
        bool shown = false; // there is a sphere to draw
        sim::Vec3 pos;
        sim::Vec3 vel;
        double radius = 0.0;
        sim::Colour colour;

        bool operator==(const Body &) const = default;
    };
    std::array<Body, 3> bodies{};
    // The trail as it stands: its revision grows with every change.
    unsigned long long trailrevision = 0;
    std::size_t trailsize = 0;
    Arrow pointer;
    bool frozen = false;
    // The last kick's velocity triangle, drawn with the vectors.
    std::optional<KickTriangle> triangle;

    // With the vectors on and the pair moving: the velocity, the pull, and
    // the last kick's velocity triangle where there was one.
    std::vector<Arrow> vectors;
    // Goals, with the overlay: the circles of the periapsis and apoapsis
    // the goal asks for, in the orbit's plane (none while frozen).
    std::vector<GoalRing> goalrings;

    bool operator==(const SceneShown &) const = default;
};

// One of the goal's circles as drawn: whether it is drawn at all (a circle
// that another target of the goal has too is drawn once), and its dashes,
// each a run of points along the circle.
struct GoalRingDashes {
    bool drawn = false;
    std::vector<std::vector<sim::Vec3>> dashes;
};

// What the panels, the page's controls and its table show besides the
// panels' numbers, held by value: a change made through any door (a key,
// a panel button, the page's own controls, a course page's message, a
// link) shows here.
struct PanelsShown {
    // The time controls, the views, the look and the keyboard's focus.
    bool paused = false;
    Speed speed = Speed::full;
    Views views;
    Theme theme = Theme::dark;
    Language language = Language::en;
    int panelfocus = -1; // the control ringed for the keyboard (panelfocus.h)
    // The picture's help: what of it is unfolded, whether its words are a
    // touch screen's (the input is a finger), and what Describe said, shown
    // on a plate in the picture for a few seconds after it is pressed
    // (empty otherwise; set by the display, which keeps the time).
    HelpShown help;
    bool touch = false;
    std::string describeplate;
    // The sound's settings.
    int volume = 0;        // per cent
    bool nodevice = false; // no sound device was found
    // The lesson's and the goal's attempt's revisions: their rows and
    // status change with them.
    unsigned long long lessonrevision = 0;
    unsigned long long goalrevision = 0;

    bool operator==(const PanelsShown &) const = default;
};

// The goal as the frame shows it while the goals are shown (all empty
// otherwise): what the panel's title row says, as the announcements and
// Describe say it, the times a goal was reached and the score.
struct GoalShown {
    bool shown = false;
    std::size_t number = 0; // the built-in goal's id, 0 for a teacher's own
    std::string said;       // "The goal now: Goal 3 of 7. ..."
    unsigned long long reached = 0;
    bool done = false; // this goal is reached
    std::string score; // of the last goal reached, once one was
    bool operator==(const GoalShown &) const = default;
};

// The frame: what it shows by value (its scene and its panels), and what
// drawing reads beside them.
struct FrameView : SceneShown, PanelsShown {
    // The scene's objects as they stood when the frame was taken: the
    // camera, and the central body (m2) and the test body (m3), absent
    // only in a frame not taken from the program.
    Camera camera;
    std::optional<sim::Body> central, test;
    // The test body's trail: a snapshot of its up to a thousand points,
    // made afresh by the store when it changes (every few steps) and shared
    // by the frames until then, so that a frame copied (the page keeps the
    // one before) copies none of them. Null in a frame not taken.
    std::shared_ptr<const Trail> trail;

    // The test body's two-body orbit about the central body (meaningless
    // while the pair is frozen), whether it escapes, its distance from the
    // central body, and where its apsides are marked (not on a nearly
    // circular orbit, nor while frozen).
    sim::OrbitElements orbit{};
    bool escaping = false;
    double distance = 0.0;
    std::optional<sim::Vec3> periapsis, apoapsis;

    // The pace measured (0 while time stands still), shown by the readout.
    double stepspersecond = 0.0;
    // The lesson's count of keys and its simulated time (since the last
    // reset) as the frame was taken, beside the orbit it was taken with:
    // what the announcements and Describe read.
    KeyTally tally;
    double simtime = 0.0;

    // With the overlay shown and the pair moving: the predicted orbit's
    // path about the central body, sampled here (again only when the
    // bodies have moved).
    std::vector<sim::Vec3> orbitpath;
    // The goal's circles (goalrings) as dashed lines: each the two edges of
    // its tolerance band, or its one edge where the band is too thin on the
    // screen to show apart.
    std::vector<GoalRingDashes> goalringdashes;

    // The orbits the four kicks would give, as paths to draw, while the
    // previews are on, the pair moves and the overlay is shown (null
    // otherwise).
    std::shared_ptr<const std::array<KickPreviewPath, 4>> previewpaths;

    // The panels' numbers, as last taken (never null in a frame taken).
    std::shared_ptr<const PanelNumbers> numbers;

    // Goals: the goal shown, and `goalreached` in the one frame that first
    // sees the goal reached.
    GoalShown goal;
    bool goalreached = false;
    // What the sound follows (soundcues.h).
    SoundCues sound;

    // The overlay's labels as the camera places them in the window the
    // overlay last laid out, and the part of it its panels leave free
    // (labelsshown.h).
    LabelsShown labels;
    MovingLabels moving;
    FreeView free;
};

// Whether control `c` of the table shows as on in `frame`: Pause while
// time stands still, the speed and the language chosen, a view switched
// on. The other buttons are never on.
bool controlon(const FrameView &frame, const PanelControl &c);

// What takeframe is told beyond the program's objects.
struct FrameInput {
    int width = 0, height = 0; // of the drawing area
    bool overlay = false;
    double now = 0.0; // seconds, on any clock
    double stepspersecond = 0.0;
    float pixelratio = 1.0F; // as the window reads it
    // The overlay as it was last laid out (none before its first frame).
    OverlayLayout layout{};
    bool touch = false;      // the input is a touch screen's (display/window.h)
};

// The frame as the program's objects stand now. The preview paths are
// worked out into `store` only while they are shown, and again only when
// the bodies have moved; the panels' numbers when they are due.
FrameView takeframe(const FrameInput &in, FrameStore &store);

} // namespace app
