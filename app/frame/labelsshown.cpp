#include "app/frame/labelsshown.h"

#include "app/frame/frameview.h"
#include "app/teaching/windowpoint.h"

#include <algorithm>

namespace app {

namespace {

// The distance the marker is labelled with, in whole units.
long long markerdistance(double d) {
    return std::isfinite(d) ? std::llround(std::min(d, 1.0e15)) : 0;
}

} // namespace

LabelsShown takelabels(const FrameView &frame, const glm::mat4 &viewproj,
                       const OverlayLayout &layout) {
    LabelsShown shown;
    if (!(layout.width > 0.0F && layout.height > 0.0F)) {
        return shown; // not laid out yet
    }
    const glm::vec2 size{layout.width, layout.height};
    const std::optional<glm::vec2> centre =
        frame.central ? projected(viewproj, frame.central->pos, size) : std::nullopt;
    const std::array<const std::optional<sim::Vec3> *, 2> apsides{&frame.periapsis,
                                                                  &frame.apoapsis};
    for (std::size_t i = 0; i < apsides.size(); ++i) {
        if (*apsides[i]) {
            if (const auto at = inwindow(viewproj, **apsides[i], size)) {
                shown.apsides[i] = ApsisLabel{{at->x, at->y}, wayout(centre, *at)};
            }
        }
    }
    if (!frame.test) {
        return shown;
    }
    const sim::Vec3 &p = frame.test->pos;
    shown.escapebanner = frame.escaping && !inwindow(viewproj, p, size);
    const glm::vec4 clip = viewproj * glm::vec4(static_cast<float>(p.x), static_cast<float>(p.y),
                                                static_cast<float>(p.z), 1.0F);
    if (const auto marker =
            edgemarker(clip, size.x, size.y, layout.fontsize * markerinset, layout.panels)) {
        shown.marker = MarkerShown{*marker, markerdistance(frame.distance)};
    }
    return shown;
}

MovingLabels takemovinglabels(const FrameView &frame, const glm::mat4 &viewproj,
                              const OverlayLayout &layout) {
    MovingLabels moving;
    if (frame.previewpaths == nullptr || !(layout.width > 0.0F && layout.height > 0.0F)) {
        return moving;
    }
    for (std::size_t i = 0; i < moving.previewkeys.size(); ++i) {
        const KickPreviewPath &path = (*frame.previewpaths)[i];
        if (!path.points.empty()) {
            moving.previewkeys[i] = inwindow(viewproj, path.label, {layout.width, layout.height});
        }
    }
    return moving;
}

FreeView freeview(const OverlayLayout &layout) {
    FreeView free{layout.width, layout.height, layout.fontsize * markerinset, layout.panels};
    free.panels.insert(free.panels.end(), layout.banners.begin(), layout.banners.end());
    return free;
}

} // namespace app
