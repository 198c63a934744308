// Everything a frame's picture depends on, as plain values, taken from the
// frame's view (frameview.h): two frames with equal pictures look the same,
// so the second need not be drawn.
#pragma once

#include "app/scene/display_objects.h"
#include "app/scene/palette.h"
#include "app/scene/views.h"
#include "app/teaching/goals.h"
#include "app/teaching/vectors.h"
#include "app/texts/texts.h"
#include "sim/bodies.h"
#include "sim/vec3.h"

#include <array>
#include <cstddef>
#include <glm/glm.hpp>
#include <optional>
#include <vector>

namespace app {

struct Picture {
    // What is drawn of a body.
    struct Body {
        sim::Vec3 pos;
        sim::Vec3 vel; // the predicted orbit follows it
        double radius = 0.0;
        sim::Colour colour;

        bool operator==(const Body &) const = default;
    };

    int width = 0; // of the drawing area, in pixels
    int height = 0;
    unsigned long long exposures = 0; // times the system asked for the content again
    bool overlayshown = false;
    glm::mat4 view{1.0F};
    double range = 0.0;
    std::array<Body, 3> bodies{};
    unsigned long long trailrevision = 0;
    std::size_t trailsize = 0;
    Arrow pointer;
    bool frozen = false;
    Views views;
    std::optional<KickTriangle> triangle; // the last kick's, drawn with the vectors
    Theme theme = Theme::dark;
    Language language = Language::en; // of every text
    std::vector<GoalRing> goalrings;  // the goal's circles
    // With the overlay shown: its revision and the input events, as a
    // pointer over the panel lights up what it would click. Zero otherwise.
    unsigned long long overlayrevision = 0;
    unsigned long long inputevents = 0;

    bool operator==(const Picture &) const = default;
};

struct FrameView;

// The picture of `frame`; the display adds what only it knows (exposures,
// the overlay's revision and the input events).
Picture makepicture(const FrameView &frame);

} // namespace app
