// The program-wide scene: the window's settings, the camera, the display
// objects of the three bodies, the trail of m3 and the kick arrow
// `pointer`, and start-up.
#pragma once

#include "app/scene/camera.h"
#include "app/scene/display_objects.h"
#include "app/scene/palette.h"
#include "app/scene/views.h"

#include <cstddef>
#include <string>

namespace app {

struct Scene {
    std::string title;
    int width = 0;
    int height = 0;
    Camera camera; // its range changes only by the user's zoom and by restart
    // The part of the window the panels leave free, as the last frame took
    // it (set by the loop from each frame, followframe in
    // app/play/commands.h): what Whole orbit fits the orbit into.
    FreeView free;

    void setrange(double range) { camera.setrange(range); }
    double range() const { return camera.range(); }
};

inline const std::string windowtitle =
    "Quillmoor Vantrel orbital kick demo (press 1, arrows). RH mouse rotates, LH+RH zooms.";
inline constexpr int windowwidth = 1280;
inline constexpr int windowheight = 1080;
inline constexpr double startrange = 40.0;
inline constexpr double steprate = 150.0;
inline const sim::Vec3 pointerpark{1000.0, 0.0, 0.0};
// The kick arrow's shaft, twice as thick as the vectors' (vectors.h).
inline constexpr double pointershaft = 1.0;
// The trail of m3: every second position update, the newest 1000 points.
inline constexpr int trailinterval = 2;
inline constexpr std::size_t traillimit = 1000;

extern Scene scene;
extern Sphere sphere1;
extern Sphere sphere2;
extern Sphere sphere3;
extern Trail trail3;
extern Arrow pointer;

// Start-up after the window has been opened: display objects in the
// current theme's colours, start state, view range and step length, in
// that order. Keys reach keyInput through the key path (app/play/keypath.h).
void startup();

// Back to the start, as the reset key does: the start state, the view
// range, the arrow parked out of sight, the trail emptied.
void restart();

// The look the display draws in: the projector theme while that view is
// on (views.h), else dark. Setting the views colours the bodies and the
// arrow from the theme's palette; the next frame shows it.
Theme theme();
void setviews(const Views &v);
void settheme(Theme t);
// Whether the reader's system forces its own colours (the page's forced
// colours): the high-contrast look then, whatever the views say.
bool forcedcolours();
void setforcedcolours(bool on);

// One iteration's integration step, and the trail of m3 recording the
// position update when the step moved it.
void advance();

} // namespace app
