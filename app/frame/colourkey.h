// The picture's colour key: the lines and bodies the frame shows, each
// with its words and a sample of it as it is drawn (solid, fading, dashed,
// an arrow, a disc), so that colour is never the only cue. The previews
// and the goal's circles are listed only while they are drawn, the last
// kick's arrow only after a kick, the orbit only while the bodies move.
// Drawn in a corner of the picture (app/display/overlay/helpplates.cpp);
// the page's summary names the same entries (describe.h).
#pragma once

#include "app/frame/frameview.h"
#include "app/texts/texts.h"
#include "sim/bodies.h"

#include <array>
#include <string>
#include <vector>

namespace app {

enum class KeySample {
    solid,  // a line drawn whole: the predicted orbit
    fading, // a line fainter towards its older end: the trail
    dashed, // a line of dashes (`dashes`: on, off, on, off)
    arrow,  // a shaft with a head: the last kick
    disc,   // a body
};

struct KeyEntry {
    Text name;
    KeySample sample = KeySample::solid;
    sim::Colour colour;
    float opacity = 1.0F; // of the line, where it is drawn faint
    std::array<float, 4> dashes{};
    bool operator==(const KeyEntry &) const = default;
};

// The entries of `frame`'s picture, in the key's order.
std::vector<KeyEntry> colourkey(const FrameView &frame);

// The entries' words in a row, as the page's summary reads them.
std::string colourkeywords(const FrameView &frame);

} // namespace app
