// The program-wide scene: the window's settings, the camera, the display
// objects of the three bodies, the trail of m3 and the kick arrow
// `pointer`, and start-up.
#pragma once

#include "camera.h"
#include "display_objects.h"
#include "palette.h"

#include <cstddef>
#include <functional>
#include <string>

namespace app {

struct KeyEvent {
    std::string key; // "1", "up", "down", "left", "right", or another name
};

using KeyHandler = std::function<void(const KeyEvent &)>;

struct Scene {
    std::string title;
    int width = 0;
    int height = 0;
    bool autoscale = true;
    Camera camera;
    KeyHandler keyhandler;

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
// current theme's colours, key handler,
// start state, view range and step length, in that order, and the lesson's
// clock and last kick cleared.
void startup();

// Back to the start, as the reset key does: the start state, the view
// range, the arrow parked out of sight, the trail and the distance plot
// emptied.
void restart();

// The look the display draws in, dark at start. Setting it colours the
// bodies and the arrow from its palette; the next frame shows it.
Theme theme();
void settheme(Theme t);

// One iteration's integration step, and the trail of m3 recording the
// position update when the step moved it.
void advance();

} // namespace app
