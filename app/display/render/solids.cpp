#include "app/display/render/solids.h"

#include "app/display/gl.h"
#include "app/display/render/lighting.h"
#include "app/display/render/meshes.h"
#include "app/display/render/shader.h"
#include "app/scene/camera.h"
#include "app/teaching/readout.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <glm/gtc/type_ptr.hpp>

namespace app::display {

namespace {

constexpr const char *litvertex = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
uniform mat4 model;
uniform mat4 view;
uniform mat4 viewproj;
uniform mat3 normalview; // normal matrix of view * model
out vec3 vnormal;        // in view space
out vec3 vpos;
void main() {
    vec4 world = model * vec4(position, 1.0);
    vpos = (view * world).xyz;
    vnormal = normalview * normal;
    gl_Position = viewproj * world;
}
)";

constexpr const char *litfragmenthead = R"(#version 330 core
in vec3 vnormal;
in vec3 vpos;
uniform vec3 colour;
out vec4 fragcolour;
)";
constexpr const char *litfragmentmain = R"(
void main() {
    fragcolour = vec4(lit(normalize(vnormal), vpos, colour), 1.0);
}
)";

// Sphere tessellations, coarsest first, each used up to a diameter on
// screen (pixels) at which its outline strays from a circle by at most a
// quarter of a pixel: r (1 - cos(pi / slices)) <= 0.25.
struct Detail {
    int slices;
    float largest;
};
constexpr Detail spheredetail[] = {
    {12, 14.0F}, {24, 56.0F}, {48, 230.0F}, {96, 920.0F}, {160, 1e30F}};
// A frame whose z axis points along `axis`.
glm::mat4 alongaxis(const glm::dvec3 &tail, const glm::dvec3 &axis, double radius, double length) {
    const glm::dvec3 z = glm::normalize(axis);
    const glm::dvec3 helper = std::abs(z.x) < 0.9 ? glm::dvec3(1, 0, 0) : glm::dvec3(0, 1, 0);
    const glm::dvec3 x = glm::normalize(glm::cross(helper, z));
    const glm::dvec3 y = glm::cross(z, x);
    glm::dmat4 m(1.0);
    m[0] = glm::dvec4(x * radius, 0.0);
    m[1] = glm::dvec4(y * radius, 0.0);
    m[2] = glm::dvec4(z * length, 0.0);
    m[3] = glm::dvec4(tail, 1.0);
    return glm::mat4(m);
}

glm::dvec3 tovec(const sim::Vec3 &v) {
    return {v.x, v.y, v.z};
}

} // namespace

Solids::~Solids() {
    if (program_ == 0) {
        return; // never set up
    }
    for (Gpumesh *m : {&spheres_[0], &spheres_[1], &spheres_[2], &spheres_[3], &spheres_[4],
                       &cylinder_, &cone_}) {
        glDeleteVertexArrays(1, &m->vao);
        glDeleteBuffers(1, &m->vbo);
        glDeleteBuffers(1, &m->ebo);
    }
    glDeleteProgram(program_);
}

Solids::Gpumesh Solids::upload(const Mesh &mesh) {
    Gpumesh g;
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ebo);
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(float)),
                 mesh.vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float),
                          reinterpret_cast<const void *>(3 * sizeof(float)));
    glEnableVertexAttribArray(1);
    glBindVertexArray(0);
    g.count = static_cast<int>(mesh.indices.size());
    return g;
}

bool Solids::init(std::string &error) {
    const std::string fragment = std::string(litfragmenthead) + lightingglsl + litfragmentmain;
    program_ = buildprogram("lit", litvertex, fragment.c_str(), error);
    if (program_ == 0 || !impostor_.init(error)) {
        return false;
    }
    uniforms_.model = glGetUniformLocation(program_, "model");
    uniforms_.view = glGetUniformLocation(program_, "view");
    uniforms_.viewproj = glGetUniformLocation(program_, "viewproj");
    uniforms_.normalview = glGetUniformLocation(program_, "normalview");
    uniforms_.colour = glGetUniformLocation(program_, "colour");
    for (std::size_t i = 0; i < std::size(spheres_); ++i) {
        spheres_[i] = upload(spheremesh(spheredetail[i].slices, spheredetail[i].slices / 2));
    }
    // The arrow's shaft is about 14 pixels across at the start range.
    cylinder_ = upload(cylindermesh(32));
    cone_ = upload(conemesh(32));
    return true;
}

void Solids::setview(const glm::mat4 &view, const glm::mat4 &projection, float aspect,
                     int fbheight) {
    view_ = view;
    projection_ = projection;
    aspect_ = aspect;
    fbheight_ = fbheight;
    const glm::mat4 viewproj = projection * view;
    glUseProgram(program_);
    glUniformMatrix4fv(uniforms_.view, 1, GL_FALSE, glm::value_ptr(view_));
    glUniformMatrix4fv(uniforms_.viewproj, 1, GL_FALSE, glm::value_ptr(viewproj));
}

void Solids::drawmesh(const Gpumesh &mesh, const glm::mat4 &model, const sim::Colour &colour) {
    const glm::mat3 normalview = glm::transpose(glm::inverse(glm::mat3(view_ * model)));
    glUseProgram(program_);
    glUniformMatrix4fv(uniforms_.model, 1, GL_FALSE, glm::value_ptr(model));
    glUniformMatrix3fv(uniforms_.normalview, 1, GL_FALSE, glm::value_ptr(normalview));
    glUniform3f(uniforms_.colour, colour.r, colour.g, colour.b);
    glBindVertexArray(mesh.vao);
    // The meshes are closed and wound counter-clockwise seen from outside:
    // their far sides need no drawing.
    glEnable(GL_CULL_FACE);
    glDrawElements(GL_TRIANGLES, mesh.count, GL_UNSIGNED_INT, nullptr);
    glDisable(GL_CULL_FACE);
}

// Whether a ball of radius r about `centre` lies wholly outside the view
// (behind the eye or off the sides), with room to spare.
bool Solids::outofview(const glm::vec3 &centre, float r) const {
    const glm::vec4 eyepos = view_ * glm::vec4(centre, 1.0F);
    const float depth = -eyepos.z;
    if (depth + r <= 0.0F) {
        return true;
    }
    const float halfheight = depth * std::tan(Camera::halffov) * std::max(1.0F, 1.0F / aspect_);
    const float halfwidth = halfheight * aspect_;
    return std::abs(eyepos.x) - halfwidth > 1.5F * r || std::abs(eyepos.y) - halfheight > 1.5F * r;
}

void Solids::drawsphere(const Sphere &s) {
    if (s.body == nullptr || !sim::finite(s.body->pos) || !(s.body->radius > 0.0)) {
        return;
    }
    const glm::vec3 centre(tovec(s.body->pos));
    const glm::vec4 eyepos = view_ * glm::vec4(centre, 1.0F);
    const float depth = -eyepos.z;
    const float halfheight = depth * std::tan(Camera::halffov) * std::max(1.0F, 1.0F / aspect_);
    // Never smaller than a few pixels across, so a body stays in sight in
    // a view zoomed far out (Whole orbit).
    const float pixel = fbheight_ > 0 ? 2.0F * halfheight / static_cast<float>(fbheight_) : 0.0F;
    const float r = std::max(static_cast<float>(s.body->radius), minsphereradius * pixel);
    // Skip spheres wholly outside the view; pick the tessellation by the
    // sphere's size on screen, so it looks round at any zoom.
    if (outofview(centre, r)) {
        return;
    }
    // The near plane of the projection, as glm::perspective builds it.
    const float nearplane = projection_[3][2] / (projection_[2][2] - 1.0F);
    if (traced_ && impostorfits(glm::vec3(eyepos), r, nearplane)) {
        const sim::Colour &c = s.body->colour;
        impostor_.draw(projection_, glm::vec3(eyepos), r, {c.r, c.g, c.b});
        return;
    }
    const float diameter = depth > r ? r / halfheight * static_cast<float>(fbheight_) : 1.0e9F;
    std::size_t level = 0;
    while (level + 1 < std::size(spheres_) && diameter > spheredetail[level].largest) {
        ++level;
    }
    const Gpumesh &mesh = spheres_[level];
    glm::mat4 model(1.0F);
    model[0][0] = model[1][1] = model[2][2] = r;
    model[3] = glm::vec4(centre, 1.0F);
    drawmesh(mesh, model, s.body->colour);
}

void Solids::drawarrow(const Arrow &a) {
    const double length = sim::mag(a.axis);
    if (!sim::finite(a.pos) || !sim::finite(a.axis) || !(length > 0.0)) {
        return;
    }
    const double headlength = std::min(2.0 * a.shaftwidth, 0.5 * length);
    const double shaftlength = length - headlength;
    const glm::dvec3 tail = tovec(a.pos), axis = tovec(a.axis);
    // Out of sight, as at the start, where it waits far off the view.
    if (outofview(glm::vec3(tail + 0.5 * axis), static_cast<float>(0.5 * length + a.shaftwidth))) {
        return;
    }
    const glm::dvec3 unit = axis / length;
    const glm::dvec3 headbase = tail + unit * shaftlength;
    switch (a.style) {
    case ArrowStyle::plain:
        drawmesh(cylinder_, alongaxis(tail, axis, a.shaftwidth / 2.0, shaftlength), a.colour);
        break;
    case ArrowStyle::dashed: {
        // Dashes a shaft's width long (longer on a long shaft: 16 at most)
        // with gaps as long between them, the last one against the head.
        const double dash = std::max(a.shaftwidth, shaftlength / 31.0);
        for (double from = shaftlength; from > 0.0; from -= 2.0 * dash) {
            const double l = std::min(dash, from);
            drawmesh(cylinder_, alongaxis(tail + unit * (from - l), axis, a.shaftwidth / 2.0, l),
                     a.colour);
        }
        break;
    }
    case ArrowStyle::doublehead: {
        // A second head behind the first, the shaft up to it.
        const double second = std::min(headlength, 0.5 * shaftlength);
        drawmesh(cylinder_, alongaxis(tail, axis, a.shaftwidth / 2.0, shaftlength - second),
                 a.colour);
        drawmesh(cone_, alongaxis(headbase - unit * second, axis, a.shaftwidth, second), a.colour);
        break;
    }
    }
    drawmesh(cone_, alongaxis(headbase, axis, a.shaftwidth, headlength), a.colour);
}

void Solids::drawbead(const sim::Vec3 &at, const sim::Colour &colour) {
    sim::Body bead{at, {}, 0.0, 0.22, colour};
    drawsphere(Sphere{&bead});
}

} // namespace app::display
