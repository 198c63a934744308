// Draws the scene's display objects with OpenGL 3.3 core: lit spheres, the
// trail and the predicted orbit as lines two pixels wide (drawn as quads, not
// wide GL lines; the laps of the trail that lie on top of each other as one,
// with their opacity together), the kick arrow as a shaft with a cone head.
#pragma once

#include "app/display_objects.h"
#include "app/kickpreview.h"
#include "app/trailoverlap.h"
#include "sim/orbit.h"
#include "sphereimpostor.h"

#include <array>
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace app::display {

struct Mesh;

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

    // Draws the whole scene into a drawing area of the given size, with the
    // predicted orbit of these elements unless `prediction` is null, and the
    // orbits the four kicks would give unless `previews` is null.
    void draw(int fbwidth, int fbheight, const sim::OrbitElements *prediction,
              const std::array<KickPreviewPath, 4> *previews = nullptr);

  private:
    struct Gpumesh {
        unsigned int vao = 0, vbo = 0, ebo = 0;
        int count = 0;
    };
    // A line through `count` points, x y z alpha layers each, stored with the point
    // its start joins on to before them and the one its end joins on to after
    // them, drawn as one quad per segment; `uploaded` is what the GPU holds,
    // so unchanged lines are not sent again.
    struct Polyline {
        unsigned int vao = 0, vbo = 0;
        std::size_t capacity = 0; // floats
        int count = 0;
        std::vector<float> uploaded;
    };
    Gpumesh upload(const Mesh &mesh);
    static Polyline makepolyline();
    static void upload(Polyline &line, const std::vector<float> &points);
    void drawpolyline(const Polyline &line, const sim::Colour &colour);
    void drawmesh(const Gpumesh &mesh, const glm::mat4 &model, const sim::Colour &colour);
    bool outofview(const glm::vec3 &centre, float r) const;
    void drawsphere(const Sphere &s);
    void drawarrow(const Arrow &a);
    void drawtrail(const Trail &t);
    void drawprediction(const sim::OrbitElements &el);
    void drawbeads(const sim::OrbitElements &el);
    void drawpreviews(const std::array<KickPreviewPath, 4> &previews);
    double pathtolerance() const;
    void appendpath(const std::vector<sim::Vec3> &points, float alpha);
    bool preparemultisample(int fbwidth, int fbheight);
    void releasemultisample();

    bool initialised_ = false;
    unsigned int litprogram_ = 0;
    unsigned int lineprogram_ = 0;
    Gpumesh spheres_[5]; // coarsest first
    SphereImpostor impostor_;
    bool impostors_ = false; // spheres traced rather than meshed
    struct {
        int model = -1, view = -1, viewproj = -1, normalview = -1, colour = -1;
    } lit_; // uniform locations in litprogram_
    struct {
        int viewproj = -1, halfviewport = -1, halfwidth = -1, colour = -1;
    } line_;                       // uniform locations in lineprogram_
    unsigned int lineindices_ = 0; // two triangles per segment, for every line
    std::size_t lineindexsegments_ = 0;
    Gpumesh cylinder_, cone_;
    Polyline trail_;
    unsigned long long trailrevision_ = ~0ULL;
    double trailtolerance_ = 0.0;
    TrailOverlap overlap_;          // where the trail runs over itself
    std::vector<float> trailalpha_; // the trail's points' own opacities
    std::vector<std::size_t> kept_; // points of a path worth drawing
    Polyline prediction_;
    std::array<Polyline, 4> previews_;
    std::vector<sim::Vec3> orbitpath_;
    std::vector<float> linebuffer_; // scratch for either line
    float linewidth_ = 0.0F;        // pixels, set for each frame
    int samples_ = 0;
    unsigned int msaafbo_ = 0;
    unsigned int msaabuffers_[2] = {0, 0}; // colour, depth
    int msaawidth_ = 0, msaaheight_ = 0;
    unsigned int msaaformat_ = 0; // the window buffer's colour format

    glm::mat4 projection_{1.0F};
    glm::mat4 viewproj_{1.0F};
    glm::mat4 view_{1.0F};
    float aspect_ = 1.0F;
    int fbwidth_ = 1;
    int fbheight_ = 1;
};

} // namespace app::display
