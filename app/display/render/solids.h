// The scene's solids, lit: spheres, traced or as a mesh fine enough for their
// size on screen, the kick arrow as a shaft with a cone head, and the beads
// at the apsides of the predicted orbit.
#pragma once

#include "app/display/render/sphereimpostor.h"
#include "app/scene/display_objects.h"
#include "sim/orbit.h"

#include <glm/glm.hpp>
#include <string>

namespace app::display {

struct Mesh;

class Solids {
  public:
    Solids() = default;
    Solids(const Solids &) = delete;
    Solids &operator=(const Solids &) = delete;
    ~Solids();

    // Needs the window's context to be current.
    bool init(std::string &error);
    // Whether spheres are traced rather than meshed (where they may be).
    void settraced(bool traced) { traced_ = traced; }

    // For the solids of a frame: the camera and the drawing area's height
    // (pixels).
    void setview(const glm::mat4 &view, const glm::mat4 &projection, float aspect, int fbheight);
    void drawsphere(const Sphere &s);
    void drawarrow(const Arrow &a);
    // A small bead of `colour` at `at`: an apsis of the predicted orbit.
    void drawbead(const sim::Vec3 &at, const sim::Colour &colour);

  private:
    struct Gpumesh {
        unsigned int vao = 0, vbo = 0, ebo = 0;
        int count = 0;
    };
    static Gpumesh upload(const Mesh &mesh);
    void drawmesh(const Gpumesh &mesh, const glm::mat4 &model, const sim::Colour &colour);
    bool outofview(const glm::vec3 &centre, float r) const;

    unsigned int program_ = 0;
    struct {
        int model = -1, view = -1, viewproj = -1, normalview = -1, colour = -1;
    } uniforms_;
    Gpumesh spheres_[5]; // coarsest first
    Gpumesh cylinder_, cone_;
    SphereImpostor impostor_;
    bool traced_ = false;

    glm::mat4 view_{1.0F};
    glm::mat4 projection_{1.0F};
    float aspect_ = 1.0F;
    int fbheight_ = 1;
};

} // namespace app::display
