// When Dear ImGui lays the overlay out afresh: only while what it shows may
// have changed; at other frames its cached picture is copied as it is.
#pragma once

#include "app/frame/frameview.h"
#include "app/time/pacer.h"

namespace app::display {

// Everything the panels, plates and labels show, besides what Dear ImGui
// keeps itself: that changes only after input, which `inputevents` counts.
struct OverlayView {
    // What the frame's panels show (frameview.h), as the frame holds it.
    PanelsShown panels;
    int fbwidth = 0, fbheight = 0;
    unsigned long long inputevents = 0;
    unsigned long long revision = 0;  // of the readout and the text's scale
    unsigned long long refreshes = 0; // of the teaching tools' numbers and chart
    bool frozen = false;
    // The labels the camera places, the marker at the edge of the view and
    // the escape banner, as the frame holds them (labelsshown.h).
    LabelsShown labels;

    bool operator==(const OverlayView &) const = default;
};

class OverlayRedraw {
  public:
    // Whether this frame lays the overlay out afresh to show `view`.
    // `cached`: the cache holds a picture of this frame's size. Labels that
    // move at every frame (the kick previews' keys) are not part of it:
    // they are drawn on their own at every frame.
    bool due(const OverlayView &view, bool cached) { return settling_.due(view) || !cached; }

  private:
    Settling<OverlayView> settling_;
};

} // namespace app::display
