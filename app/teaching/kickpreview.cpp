#include "app/teaching/kickpreview.h"

#include "app/controls/keyinput.h"

#include <optional>

namespace app {

std::array<KickPreview, kicks.size()> kickpreviews(const sim::Body &m2, const sim::Body &m3) {
    std::array<KickPreview, kicks.size()> out;
    for (std::size_t i = 0; i < out.size(); ++i) {
        KickPreview &p = out[i];
        p.key = kicks[i].key;
        if (const std::optional<sim::Vec3> delta_v = kickdelta(kicks[i], m3)) {
            sim::Body kicked = m3;
            kicked.vel += *delta_v;
            p.valid = true;
            p.delta_v = *delta_v;
            p.orbit = sim::orbitelements(m2, kicked);
        }
    }
    return out;
}

void kickpreviewpaths(const sim::Body &m2, const sim::Body &m3,
                      std::array<KickPreviewPath, kicks.size()> &out, double maxradius,
                      double labelradius) {
    const std::array<KickPreview, kicks.size()> previews = kickpreviews(m2, m3);
    for (std::size_t i = 0; i < out.size(); ++i) {
        KickPreviewPath &path = out[i];
        path.preview = previews[i];
        path.points.clear();
        path.label = m3.pos;
        if (!path.preview.valid) {
            continue;
        }
        sim::orbitpath(path.preview.orbit, m2.pos, maxradius, sim::PathSampling{}, path.points);
        // Clear of the body, where every orbit starts: the point farthest
        // from it that is still near the central body.
        double farthest = -1.0;
        for (const sim::Vec3 &p : path.points) {
            const double fromm3 = sim::mag(p - m3.pos);
            if (sim::mag(p - m2.pos) <= labelradius && fromm3 > farthest) {
                farthest = fromm3;
                path.label = p;
            }
        }
    }
}

} // namespace app
