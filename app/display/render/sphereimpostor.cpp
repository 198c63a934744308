/*
 * Draws a sphere by tracing it on a square of four vertices. The vertex stage sets the corners
 * around the centre in view space; the fragment stage meets the eye's ray with the sphere,
 * discards misses, and gives hits their own light and depth. init must have succeeded before draw,
 * which sets all the uniforms again on each call.
 */
#include "app/display/render/sphereimpostor.h"

#include "app/display/render/lighting.h"
#include "app/display/render/shader.h"

#include "app/display/gl.h"
#include <glm/gtc/type_ptr.hpp>

namespace app::display {

namespace {

// The square through the sphere's centre, across the line of sight to it,
// large enough to hold the outline the sphere casts from the eye.
constexpr const char *vertexsrc = R"(#version 330 core
uniform mat4 projection;
uniform vec3 centre;    // in view space
uniform float halfsize; // half the square's side
out vec3 vpos;
void main() {
    vec2 corner = vec2(float(gl_VertexID & 1), float(gl_VertexID >> 1)) * 2.0 - 1.0;
    vec3 axis = normalize(centre);
    vec3 helper = abs(axis.y) < 0.9 ? vec3(0.0, 1.0, 0.0) : vec3(1.0, 0.0, 0.0);
    vec3 u = normalize(cross(helper, axis));
    vec3 v = cross(axis, u);
    vpos = centre + (corner.x * u + corner.y * v) * halfsize;
    gl_Position = projection * vec4(vpos, 1.0);
}
)";

// Everything is worked out from the centre, in numbers of the sphere's own
// size, so a small sphere far away keeps a clean edge.
constexpr const char *fragmenthead = R"(#version 330 core
in vec3 vpos;
uniform mat4 projection;
uniform vec3 centre;
uniform float radius;
uniform vec3 colour;
out vec4 fragcolour;
)";
// With radius 5 and the ray passing 3 from the centre, h is 25 - 9 = 16, so the near surface lies
// 4 before the ray's closest point. Writing the depth of that point, instead of the flat square's,
// lets the sphere cut other solids correctly.
constexpr const char *fragmentmain = R"(
void main() {
    vec3 dir = normalize(vpos); // the ray from the eye through this pixel
    vec3 w = vpos - centre;
    float along = dot(w, dir);
    vec3 across = w - along * dir; // from the centre to the ray, at right angles
    float h = radius * radius - dot(across, across);
    if (h < 0.0) {
        discard; // the ray passes the sphere by
    }
    vec3 fromcentre = across - sqrt(h) * dir; // to the near surface
    vec3 p = centre + fromcentre;
    vec4 clip = projection * vec4(p, 1.0);
    gl_FragDepth = 0.5 * clip.z / clip.w + 0.5;
    fragcolour = vec4(lit(fromcentre / radius, p, colour), 1.0);
}
)";

} // namespace

SphereImpostor::~SphereImpostor() {
    // The vertex array is made only after the program is built, so this one test covers both, and
    // an object never set up makes no GL calls.
    if (program_ != 0) {
        glDeleteProgram(program_);
        glDeleteVertexArrays(1, &vao_);
    }
}

bool SphereImpostor::init(std::string &error) {
    // The lighting text goes before main, which calls its lit function; the #version line in the
    // head must stay first.
    const std::string fragmentsrc = std::string(fragmenthead) + lightingglsl + fragmentmain;
    program_ = buildprogram("sphere", vertexsrc, fragmentsrc.c_str(), error);
    if (program_ == 0) {
        return false;
    }
    projection_ = glGetUniformLocation(program_, "projection");
    centre_ = glGetUniformLocation(program_, "centre");
    radius_ = glGetUniformLocation(program_, "radius");
    halfsize_ = glGetUniformLocation(program_, "halfsize");
    colour_ = glGetUniformLocation(program_, "colour");
    // The core profile needs a vertex array bound to draw, even one without attributes.
    glGenVertexArrays(1, &vao_);
    return true;
}

void SphereImpostor::draw(const glm::mat4 &projection, const glm::vec3 &centre, float radius,
                          const glm::vec3 &colour) const {
    glUseProgram(program_);
    glUniformMatrix4fv(projection_, 1, GL_FALSE, glm::value_ptr(projection));
    glUniform3f(centre_, centre.x, centre.y, centre.z);
    glUniform1f(radius_, radius);
    // Needs the eye outside the sphere, or the square root fails; Solids::drawsphere checks
    // impostorfits first. At distance 5 and radius 3 the half side is 1.01 * 15 / 4, about 3.79:
    // more than the radius, as perspective widens the outline.
    glUniform1f(halfsize_, impostorhalfside(glm::length(centre), radius));
    glUniform3f(colour_, colour.x, colour.y, colour.z);
    glBindVertexArray(vao_);
    // Vertices 0 to 3 become the corners (-1,-1), (1,-1), (-1,1), (1,1), the order a strip needs
    // to fill the square.
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

} // namespace app::display
