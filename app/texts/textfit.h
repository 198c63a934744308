// Texts laid out in a room of fixed size (a button, a chart's label), as
// the overlay drew them in its last frame, with those that did not fit:
// the probe (bench/loop_probe --fit) and the page's tests read them to show
// that no language clips a text. The overlay notes them only while a test
// asks for them (app/display/probe.h).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace app {

struct Misfit {
    std::string text;
    float width, height; // what the text needs
    float roomwidth, roomheight;
};

// Notes a text needing `width` × `height` in a room of `roomwidth` ×
// `roomheight`; kept in misfits() if it does not fit (half a pixel spare).
void notefit(std::string_view text, float width, float height, float roomwidth, float roomheight);

// The texts that did not fit since the last clearmisfits(), which the
// overlay calls as it lays out a frame; at most a few dozen are kept.
const std::vector<Misfit> &misfits();
void clearmisfits();

} // namespace app
