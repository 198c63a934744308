// Spheres drawn as one square each, facing the eye, whose fragments find
// where the ray through them meets the sphere: the outline is exactly round
// at any size, from two triangles instead of hundreds (see
// docs/performance.md). The square must lie wholly in front of the near plane, see
// `impostorfits`; a sphere closer to the eye is drawn as a mesh.
#pragma once

#include <cmath>
#include <glm/glm.hpp>
#include <string>

namespace app::display {

// Half the side of the square through a sphere's centre at distance d from
// the eye, across the line of sight, that holds the cone of rays touching
// the sphere (radius r < d), with a little to spare.
inline float impostorhalfside(float d, float r) {
    return 1.01F * r * d / std::sqrt(d * d - r * r);
}

// Whether a sphere at `centre` (view space, the eye looking down -z) of
// radius `radius` can be traced: its square lies wholly in front of the near
// plane, with room to spare, and the eye is well outside it.
inline bool impostorfits(const glm::vec3 &centre, float radius, float nearplane) {
    const float d = glm::length(centre);
    if (!(radius > 0.0F) || !std::isfinite(d) || !(d > 2.0F * radius)) {
        return false;
    }
    // The square reaches at most its half diagonal towards the eye.
    const float nearest = -centre.z - std::sqrt(2.0F) * impostorhalfside(d, radius);
    return nearest > 2.0F * nearplane;
}

class SphereImpostor {
  public:
    SphereImpostor() = default;
    SphereImpostor(const SphereImpostor &) = delete;
    SphereImpostor &operator=(const SphereImpostor &) = delete;
    ~SphereImpostor();

    bool init(std::string &error);
    // Draws with its own program; the caller's program is not restored.
    void draw(const glm::mat4 &projection, const glm::vec3 &centre, float radius,
              const glm::vec3 &colour) const;

  private:
    unsigned int program_ = 0;
    unsigned int vao_ = 0; // no attributes: the corners come from the vertex index
    int projection_ = -1, centre_ = -1, radius_ = -1, halfsize_ = -1, colour_ = -1;
};

} // namespace app::display
