// A frame's redraw key: what the frame shows, its scene and its panels held
// by value as takeframe worked them out (frameview.h), and what only the
// display knows. Two frames with equal pictures look the same, so the
// second need not be drawn.
#pragma once

#include "app/frame/frameview.h"

namespace app {

struct Picture {
    SceneShown scene;
    PanelsShown panels;
    unsigned long long exposures = 0; // times the system asked for the content again
    // With the overlay shown: its revision and the input events, as a
    // pointer over the panel lights up what it would click. Zero otherwise.
    unsigned long long overlayrevision = 0;
    unsigned long long inputevents = 0;

    bool operator==(const Picture &) const = default;
};

} // namespace app
