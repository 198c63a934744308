/*
 * Finds the free part of a window and puts labels in it. freerect hands the panels to largestfree,
 * which tries rectangles built from panel and window edges and keeps the largest clear one.
 * placelabels turns each label's outward direction through fixed angles, has labelat make a
 * rectangle for each, and accepts the first that passes both rectsoverlap and rectinside. Accepted
 * rectangles join the obstacles for later labels, so the order of the asks is their priority.
 * Nothing is kept between calls.
 */
#include "app/teaching/labelplace.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace app {

namespace {

// Checks only that the edges are finite; whether they are in order is tested separately by the
// caller.
bool usable(const ScreenRect &r) {
    return std::isfinite(r.x0) && std::isfinite(r.y0) && std::isfinite(r.x1) && std::isfinite(r.y1);
}

// With y pointing down, a positive angle turns clockwise on screen: (1, 0) turned by 90 becomes
// (0, 1), straight down.
glm::vec2 turned(glm::vec2 v, float degrees) {
    const float a = degrees * 3.14159265F / 180.0F;
    const float c = std::cos(a), s = std::sin(a);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

} // namespace

bool rectsoverlap(const ScreenRect &a, const ScreenRect &b) {
    // The four strict comparisons alone would let a zero-width rectangle at x = 5 count as
    // overlapping one from 0 to 10, so both must have area first.
    const bool some = a.x0 < a.x1 && a.y0 < a.y1 && b.x0 < b.x1 && b.y0 < b.y1;
    return some && a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

bool rectinside(const ScreenRect &inner, const ScreenRect &outer) {
    return inner.x0 >= outer.x0 && inner.y0 >= outer.y0 && inner.x1 <= outer.x1 &&
           inner.y1 <= outer.y1;
}

namespace {

// The largest free rectangle, or with `holding` the largest that holds
// `around`.
ScreenRect largestfree(float width, float height, float margin, std::span<const ScreenRect> panels,
                       glm::vec2 around, bool holding) {
    // Written as a negated test so that NaN, which fails every comparison, is refused too.
    if (!(width > 0.0F && height > 0.0F && margin >= 0.0F) || !std::isfinite(width) ||
        !std::isfinite(height) || !std::isfinite(margin)) {
        return {};
    }
    const ScreenRect window{margin, margin, width - margin, height - margin};
    // A margin of half the width or more leaves no window: width 100 with margin 50 gives 50 to
    // 50. Passing this test also gives the clamps below a valid range.
    if (!(window.x1 > window.x0 && window.y1 > window.y0)) {
        return {};
    }
    // The panels grown by the margin, and the edges a free rectangle can
    // have: the window's and the grown panels' (the largest one clear of
    // them has each of its edges on one of these).
    std::vector<ScreenRect> grown;
    std::vector<float> xs{window.x0, window.x1}, ys{window.y0, window.y1};
    for (const ScreenRect &p : panels) {
        if (!usable(p) || !(p.x1 > p.x0 && p.y1 > p.y0)) {
            continue;
        }
        const ScreenRect g{p.x0 - margin, p.y0 - margin, p.x1 + margin, p.y1 + margin};
        grown.push_back(g);
        for (const float x : {g.x0, g.x1}) {
            // Clamping keeps every candidate edge inside the window. In a width of 800 with margin
            // 10, a panel from 0 to 200 grows to -10 and 210, which leaves 10, 210 and 790 as the
            // x candidates.
            xs.push_back(std::clamp(x, window.x0, window.x1));
        }
        for (const float y : {g.y0, g.y1}) {
            ys.push_back(std::clamp(y, window.y0, window.y1));
        }
    }
    // unique drops only neighbouring duplicates, so the sort must come first. Distinct ascending
    // edges give every pair below a positive width and height.
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    std::sort(ys.begin(), ys.end());
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
    ScreenRect best{};
    float bestarea = 0.0F;
    for (std::size_t a = 0; a < xs.size(); ++a) {
        for (std::size_t b = a + 1; b < xs.size(); ++b) {
            for (std::size_t c = 0; c < ys.size(); ++c) {
                for (std::size_t d = c + 1; d < ys.size(); ++d) {
                    const ScreenRect r{xs[a], ys[c], xs[b], ys[d]};
                    const float area = (r.x1 - r.x0) * (r.y1 - r.y0);
                    // The cheap tests come before the panel scan. They skip with continue, not
                    // break, because a later bottom edge may give a larger area or take in the
                    // point. On equal areas the first one found stays.
                    if (area <= bestarea || (holding && !(around.x >= r.x0 && around.x <= r.x1 &&
                                                          around.y >= r.y0 && around.y <= r.y1))) {
                        continue;
                    }
                    const bool clear = std::none_of(grown.begin(), grown.end(), [&](const auto &g) {
                        return rectsoverlap(r, g);
                    });
                    if (clear) {
                        best = r;
                        bestarea = area;
                    } else {
                        break; // taller ones from the same top meet the same panel
                    }
                }
            }
        }
    }
    return best;
}

} // namespace

ScreenRect freerect(float width, float height, float margin, std::span<const ScreenRect> panels,
                    std::optional<glm::vec2> around) {
    if (around) {
        const ScreenRect r = largestfree(width, height, margin, panels, {}, false);
        const ScreenRect a = largestfree(width, height, margin, panels, *around, true);
        // The held search returns a zero-width rectangle when no free one contains the point, for
        // instance under a panel or outside the window; the unrestricted result then stands in.
        return a.x1 > a.x0 ? a : r;
    }
    return largestfree(width, height, margin, panels, {}, false);
}

ScreenRect labelat(const LabelAsk &ask, glm::vec2 dir) {
    // Half the label's extent along dir is added to the gap. For a 40 by 20 label with gap 6, dir
    // (1, 0) moves the centre 26 pixels out and (0, 1) moves it 16, so the near edge is 6 away in
    // both cases, before rounding.
    const float beyond =
        ask.gap + 0.5F * (std::abs(dir.x) * ask.size.x + std::abs(dir.y) * ask.size.y);
    const float x0 = std::round(ask.at.x + dir.x * beyond - ask.size.x * 0.5F);
    const float y0 = std::round(ask.at.y + dir.y * beyond - ask.size.y * 0.5F);
    return {x0, y0, x0 + ask.size.x, y0 + ask.size.y};
}

std::vector<std::optional<ScreenRect>> placelabels(std::span<const LabelAsk> asks,
                                                   std::span<const ScreenRect> keepclear,
                                                   std::span<const ScreenRect> free) {
    static constexpr std::array<float, 8> turns{0, 45, -45, 90, -90, 135, -135, 180};
    std::vector<std::optional<ScreenRect>> placed;
    std::vector<ScreenRect> taken(keepclear.begin(), keepclear.end());
    for (const LabelAsk &ask : asks) {
        std::optional<ScreenRect> at;
        const float length = std::hypot(ask.out.x, ask.out.y);
        const bool fine = std::isfinite(ask.at.x) && std::isfinite(ask.at.y) &&
                          std::isfinite(ask.size.x) && std::isfinite(ask.size.y) &&
                          std::isfinite(ask.gap) && ask.size.x >= 0.0F && ask.size.y >= 0.0F;
        // labelat measures the gap along a unit vector, so the direction is normalised here; one
        // too short or not finite falls back to pointing right.
        const glm::vec2 out = length > 1e-6F && std::isfinite(length)
                                  ? glm::vec2{ask.out.x / length, ask.out.y / length}
                                  : glm::vec2{1.0F, 0.0F};
        // An ask that is not fine skips the loop and ends up with no place.
        for (std::size_t i = 0; fine && i < turns.size() && !at; ++i) {
            const ScreenRect r = labelat(ask, turned(out, turns[i]));
            const bool clear = std::none_of(taken.begin(), taken.end(),
                                            [&](const auto &t) { return rectsoverlap(r, t); });
            const bool inside = std::any_of(free.begin(), free.end(),
                                            [&](const auto &f) { return rectinside(r, f); });
            if (clear && inside) {
                at = r;
            }
        }
        if (at) {
            taken.push_back(*at);
        }
        // Pushed even when empty, so that result i belongs to ask i.
        placed.push_back(at);
    }
    return placed;
}

} // namespace app
