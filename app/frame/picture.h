// A frame's redraw key: what the frame shows, its scene, its panels and the
// overlay's labels held by value as takeframe worked them out
// (frameview.h), and what only the display knows. Two frames with equal pictures look the same, so
// the second need not be drawn.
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
    // The labels the camera places, in the window the overlay last laid
    // out: a new layout that moves them is drawn.
    LabelsShown labels{};
    MovingLabels moving{};

    bool operator==(const Picture &) const = default;
};

} // namespace app
