// Where the overlay's labels stand: the free rectangle of the window (the
// largest part its panels leave clear), and each label at one of a few
// places round its anchor, clear of the panels and of the labels placed
// before it, inside the free rectangle. Pure geometry on window coordinates
// (x to the right, y down, in pixels); the overlay measures the labels and
// draws them where this puts them.
#pragma once

#include "app/scene/camera.h"

#include <glm/glm.hpp>
#include <optional>
#include <span>
#include <vector>

namespace app {

// Whether two rectangles share some area (touching edges do not, nor does
// an empty rectangle).
bool rectsoverlap(const ScreenRect &a, const ScreenRect &b);
// Whether `inner` lies inside `outer` (its edges included).
bool rectinside(const ScreenRect &inner, const ScreenRect &outer);

// The largest rectangle of a window of `width` × `height`, `margin` pixels
// inside its edges, that keeps `margin` clear of every one of `panels`:
// where the banners go. With `around`, the largest that holds that point
// (where a label round it may go; the largest of all where none does).
// Empty (zero size) where nothing is left, or for unusable input.
ScreenRect freerect(float width, float height, float margin, std::span<const ScreenRect> panels,
                    std::optional<glm::vec2> around = std::nullopt);

// A label to place: its anchor, the unit way out it goes first (y down),
// its size, and how far its nearest edge keeps from the anchor.
struct LabelAsk {
    glm::vec2 at{0.0F, 0.0F};
    glm::vec2 out{1.0F, 0.0F};
    glm::vec2 size{0.0F, 0.0F};
    float gap = 0.0F;
};

// The rectangle of `ask` on the side `dir` points to: the whole label lies
// beyond the line through the anchor across `dir`, `gap` from it, on whole
// pixels (so a label stays put while its anchor sways by less than one).
ScreenRect labelat(const LabelAsk &ask, glm::vec2 dir);

// Each of `asks`, in order, at the first of its places (outward first,
// then turned by 45°, 90° and 135° to either side, then inward) that lies
// inside one of the free rectangles `free` and clear of every one of
// `keepclear` and of the labels placed before it; none where no place is
// left (the label is left out rather than drawn over something).
std::vector<std::optional<ScreenRect>> placelabels(std::span<const LabelAsk> asks,
                                                   std::span<const ScreenRect> keepclear,
                                                   std::span<const ScreenRect> free);

} // namespace app
