// Draws the scene's display objects with OpenGL 3.3 core: the solids (see
// solids.h), then the trail, the kick previews and the predicted orbit as
// lines of the theme's width (see lines.h), each path thinned to the points that
// show, and the laps of the trail that lie on top of each other drawn as one
// (see app/scene/trailoverlap.h); a goal's circles dashed, as wide as its
// tolerance. Multisampled off screen where that pays.
#pragma once

#include "app/display/render/lines.h"
#include "app/display/render/solids.h"
#include "app/frame/frameview.h"
#include "app/scene/display_objects.h"
#include "app/scene/palette.h"
#include "app/scene/trailoverlap.h"
#include "app/teaching/kickpreview.h"
#include "sim/orbit.h"

#include <array>
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace app::display {

class Renderer {
  public:
    Renderer() = default;
    Renderer(const Renderer &) = delete;
    Renderer &operator=(const Renderer &) = delete;
    ~Renderer();

    // Needs the window's context to be current.
    bool init(std::string &error);

    // Samples per pixel of the multisampled picture, 0 when drawing
    // straight into the window.
    int samples() const { return samples_; }

    // Camera matrices of the last frame drawn.
    const glm::mat4 &viewproj() const { return viewproj_; }

    // Draws the whole scene of `frame`: the spheres, the arrow, the trail,
    // and with the overlay shown the predicted orbit with its apsides (but
    // not while the pair is frozen) and the kick previews where there are.
    void draw(const FrameView &frame);

  private:
    // A path and the indices of its points worth drawing at a tolerance,
    // worked out again only when the path or the tolerance changes.
    struct Thinned {
        std::vector<sim::Vec3> points;
        double tolerance = -1.0;
        std::vector<std::size_t> kept;
    };
    void drawtrail(const Trail &t, const Palette &colours);
    void drawprediction(const std::vector<sim::Vec3> &path, const Palette &colours);
    void drawpreviews(const std::array<KickPreviewPath, 4> &previews, const Palette &colours);
    void drawgoalrings(const std::vector<GoalRingDashes> &rings, const Palette &colours);
    double pathtolerance() const;
    void appendpath(const std::vector<sim::Vec3> &points, Thinned &thinned, float alpha);
    bool preparemultisample(int fbwidth, int fbheight);
    void releasemultisample();

    bool initialised_ = false;
    Solids solids_;
    LineShader lines_;
    Polyline trail_;
    unsigned long long trailrevision_ = ~0ULL;
    double trailtolerance_ = 0.0;
    float trailoldest_ = 0.0F;      // the opacity of the oldest point, as last drawn
    TrailOverlap overlap_;          // where the trail runs over itself
    std::vector<float> trailalpha_; // the trail's points' own opacities
    std::vector<std::size_t> kept_; // points of a run of the trail worth drawing
    Polyline prediction_;
    Thinned predictionpath_;
    std::array<Polyline, 4> previews_;
    std::array<Thinned, 4> previewpaths_;
    std::array<Polyline, maxtargets> goalrings_;
    std::vector<float> linebuffer_;  // scratch for any line
    std::vector<float> dashscratch_; // the dashed line's, swapped with it
    DashView dashview_;              // the frame's, for the dashes
    int samples_ = 0;
    unsigned int msaafbo_ = 0;
    unsigned int msaabuffers_[2] = {0, 0}; // colour, depth
    int msaawidth_ = 0, msaaheight_ = 0;
    unsigned int msaaformat_ = 0; // the window buffer's colour format

    glm::mat4 viewproj_{1.0F};
    double range_ = 1.0; // the view's, for the paths' tolerance
    int fbwidth_ = 1;
    int fbheight_ = 1;
};

} // namespace app::display
