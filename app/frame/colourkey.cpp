/*
 * Turns a frame into the entries of its colour key, each with the palette's colour and opacity for
 * the thing it names, and joins the entries' names into one row of words.
 */
#include "app/frame/colourkey.h"

#include "app/scene/scene.h"
#include "app/teaching/kickpreview.h"

namespace app {

std::vector<KeyEntry> colourkey(const FrameView &frame) {
    const Palette &c = palette(frame.theme);
    std::vector<KeyEntry> out;
    if (!frame.frozen) {
        out.push_back({Text::keyorbit, KeySample::solid, c.orbit, c.orbitopacity, {}});
    }
    // One point makes no line, so the trail is listed from two points on.
    if (frame.trailsize > 1) {
        out.push_back({Text::keytrail, KeySample::fading, c.trail, c.trailoldest, {}});
    }
    if (frame.pointer.pos != pointerpark) {
        out.push_back({Text::keykick, KeySample::arrow, c.arrow, 1.0F, {}});
    }
    if (frame.previewpaths != nullptr) {
        // The previews share a single entry, and the first one's dashes stand for them all.
        out.push_back(
            {Text::keypreviews, KeySample::dashed, c.preview, c.previewopacity, previewdashes[0]});
    }
    if (!frame.goalringdashes.empty()) {
        out.push_back({Text::keygoals, KeySample::dashed, c.goal, c.goalopacity, {1, 1, 1, 1}});
    }
    // The two bodies are added whatever the frame holds, so the key is never empty.
    out.push_back({Text::keycentral, KeySample::disc, c.m2, 1.0F, {}});
    out.push_back({Text::keytest, KeySample::disc, c.m3, 1.0F, {}});
    return out;
}

std::string colourkeywords(const FrameView &frame) {
    std::string words;
    for (const KeyEntry &e : colourkey(frame)) {
        words += (words.empty() ? "" : text(Text::saidlistsep)) + std::string(text(e.name));
    }
    return words;
}

} // namespace app
