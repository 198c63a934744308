#include "renderer.h"

#include "app/palette.h"
#include "app/readout.h"
#include "app/scene.h"
#include "meshes.h"
#include "shader.h"
#include "sim/orbit.h"

#include "gl.h"
#include <algorithm>
#include <cmath>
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

constexpr const char *litfragment = R"(#version 330 core
in vec3 vnormal;
in vec3 vpos;
uniform vec3 colour;
out vec4 fragcolour;
void main() {
    // A key light from the upper left of the viewer and a dim fill light.
    vec3 n = normalize(vnormal);
    vec3 key = normalize(vec3(-0.45, 0.6, 0.65));
    vec3 fill = normalize(vec3(0.6, -0.3, 0.4));
    vec3 v = normalize(-vpos);
    float diffuse = max(dot(n, key), 0.0) + 0.25 * max(dot(n, fill), 0.0);
    float specular = pow(max(dot(n, normalize(key + v)), 0.0), 48.0);
    vec3 c = colour * (0.22 + 0.85 * diffuse) + vec3(0.35) * specular;
    fragcolour = vec4(pow(c, vec3(1.0 / 1.1)), 1.0);
}
)";

constexpr const char *linevertex = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 1) in float alpha;
uniform mat4 viewproj;
out float valpha;
void main() {
    valpha = alpha;
    gl_Position = viewproj * vec4(position, 1.0);
}
)";

constexpr const char *linefragment = R"(#version 330 core
in float valpha;
uniform vec3 colour;
out vec4 fragcolour;
void main() { fragcolour = vec4(colour, valpha); }
)";

constexpr int orbitpoints = 720;
constexpr double orbitreach = 400.0; // how far an open orbit is traced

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

bool finite(const sim::Vec3 &v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

} // namespace

Renderer::~Renderer() {
    if (!initialised_) {
        return; // no GL context was ever ready
    }
    for (Gpumesh *m : {&spheres_[0], &spheres_[1], &spheres_[2], &cylinder_, &cone_}) {
        glDeleteVertexArrays(1, &m->vao);
        glDeleteBuffers(1, &m->vbo);
        glDeleteBuffers(1, &m->ebo);
    }
    releasemultisample();
    for (Polyline *l : {&trail_, &prediction_}) {
        glDeleteVertexArrays(1, &l->vao);
        glDeleteBuffers(1, &l->vbo);
    }
    glDeleteProgram(litprogram_);
    glDeleteProgram(lineprogram_);
}

Renderer::Gpumesh Renderer::upload(const Mesh &mesh) {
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

bool Renderer::init(std::string &error) {
    initialised_ = true;
    litprogram_ = buildprogram(litvertex, litfragment, error);
    lineprogram_ = buildprogram(linevertex, linefragment, error);
    if (litprogram_ == 0 || lineprogram_ == 0) {
        return false;
    }
    spheres_[0] = upload(spheremesh(128, 64));
    spheres_[1] = upload(spheremesh(48, 24));
    spheres_[2] = upload(spheremesh(20, 10));
    cylinder_ = upload(cylindermesh(48));
    cone_ = upload(conemesh(48));

    trail_ = makepolyline(trail3.limit());
    prediction_ = makepolyline(orbitpoints + 1);

    // Wide lines where the driver offers them, for a trail seen from the
    // back of a classroom.
    GLfloat range[2] = {1.0F, 1.0F};
    glGetFloatv(GL_ALIASED_LINE_WIDTH_RANGE, range);
    linewidth_ = std::clamp(2.0F, range[0], range[1]);

    // Smooth edges by multisampling, except on software rasterisers, where
    // it would cost the pace of the loop on the very machines that have no GPU.
    const std::string name = renderername();
    const bool software = name.find("llvmpipe") != std::string::npos ||
                          name.find("softpipe") != std::string::npos ||
                          name.find("Software") != std::string::npos ||
                          name.find("SwiftShader") != std::string::npos ||
                          name.find("GDI Generic") != std::string::npos;
    GLint maxsamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxsamples);
    samples_ = software ? 0 : std::min(4, static_cast<int>(maxsamples));

    glEnable(GL_DEPTH_TEST);
#ifndef __EMSCRIPTEN__
    glEnable(GL_MULTISAMPLE); // always on in WebGL
#endif
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    return glGetError() == GL_NO_ERROR;
}

void Renderer::drawmesh(const Gpumesh &mesh, const glm::mat4 &model, const sim::Colour &colour) {
    const glm::mat3 normalview = glm::transpose(glm::inverse(glm::mat3(view_ * model)));
    glUniformMatrix4fv(glGetUniformLocation(litprogram_, "model"), 1, GL_FALSE,
                       glm::value_ptr(model));
    glUniformMatrix3fv(glGetUniformLocation(litprogram_, "normalview"), 1, GL_FALSE,
                       glm::value_ptr(normalview));
    glUniform3f(glGetUniformLocation(litprogram_, "colour"), colour.r, colour.g, colour.b);
    glBindVertexArray(mesh.vao);
    glDrawElements(GL_TRIANGLES, mesh.count, GL_UNSIGNED_INT, nullptr);
}

void Renderer::drawsphere(const Sphere &s) {
    if (s.body == nullptr || !finite(s.body->pos) || !(s.body->radius > 0.0)) {
        return;
    }
    const auto r = static_cast<float>(s.body->radius);
    const glm::vec3 centre(tovec(s.body->pos));
    // Skip spheres wholly outside the view; pick the tessellation by the
    // sphere's size on screen, so it looks round at any zoom.
    const glm::vec4 eyepos = view_ * glm::vec4(centre, 1.0F);
    const float depth = -eyepos.z;
    if (depth + r <= 0.0F) {
        return;
    }
    const float halfheight = depth * std::tan(Camera::halffov) * std::max(1.0F, 1.0F / aspect_);
    const float halfwidth = halfheight * aspect_;
    if (std::abs(eyepos.x) - halfwidth > 1.5F * r || std::abs(eyepos.y) - halfheight > 1.5F * r) {
        return;
    }
    const float diameter = depth > r ? r / halfheight * static_cast<float>(fbheight_) : 1.0e9F;
    const Gpumesh &mesh = diameter > 120.0F  ? spheres_[0]
                          : diameter > 25.0F ? spheres_[1]
                                             : spheres_[2];
    glm::mat4 model(1.0F);
    model[0][0] = model[1][1] = model[2][2] = r;
    model[3] = glm::vec4(centre, 1.0F);
    drawmesh(mesh, model, s.body->colour);
}

void Renderer::drawarrow(const Arrow &a) {
    const double length = sim::mag(a.axis);
    if (!finite(a.pos) || !finite(a.axis) || !(length > 0.0)) {
        return;
    }
    const double headlength = std::min(2.0 * a.shaftwidth, 0.5 * length);
    const double shaftlength = length - headlength;
    const glm::dvec3 tail = tovec(a.pos), axis = tovec(a.axis);
    const glm::dvec3 unit = axis / length;
    drawmesh(cylinder_, alongaxis(tail, axis, a.shaftwidth / 2.0, shaftlength), a.colour);
    drawmesh(cone_, alongaxis(tail + unit * shaftlength, axis, a.shaftwidth, headlength), a.colour);
}

void Renderer::drawtrail(const Trail &t) {
    if (t.revision() != trailrevision_) {
        trailrevision_ = t.revision();
        trailbuffer_.clear();
        const std::size_t n = t.size();
        for (std::size_t i = 0; i < n; ++i) {
            const sim::Vec3 &p = t.point(i);
            // Older points fade so the direction of motion reads at a glance.
            const float age = n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 1.0F;
            trailbuffer_.insert(trailbuffer_.end(),
                                {static_cast<float>(p.x), static_cast<float>(p.y),
                                 static_cast<float>(p.z),
                                 palette::trailoldest + (1.0F - palette::trailoldest) * age});
        }
        trailcount_ = static_cast<int>(n);
        upload(trail_, trailbuffer_);
    }
    drawpolyline(trail_, trailcount_, palette::trail, linewidth_);
}

Renderer::Polyline Renderer::makepolyline(std::size_t points) {
    Polyline l;
    glGenVertexArrays(1, &l.vao);
    glGenBuffers(1, &l.vbo);
    glBindVertexArray(l.vao);
    glBindBuffer(GL_ARRAY_BUFFER, l.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(points * 4 * sizeof(float)), nullptr,
                 GL_DYNAMIC_DRAW);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 4 * sizeof(float), nullptr);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(1, 1, GL_FLOAT, GL_FALSE, 4 * sizeof(float),
                          reinterpret_cast<const void *>(3 * sizeof(float)));
    glEnableVertexAttribArray(1);
    glBindVertexArray(0);
    return l;
}

void Renderer::upload(const Polyline &line, const std::vector<float> &xyza) {
    if (xyza.empty()) {
        return; // WebGL reads a size of 0 as "the whole source"
    }
    glBindBuffer(GL_ARRAY_BUFFER, line.vbo);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(xyza.size() * sizeof(float)),
                    xyza.data());
}

void Renderer::drawpolyline(const Polyline &line, int count, const sim::Colour &colour,
                            float width) {
    if (count < 2) {
        return;
    }
    glUseProgram(lineprogram_);
    glUniformMatrix4fv(glGetUniformLocation(lineprogram_, "viewproj"), 1, GL_FALSE,
                       glm::value_ptr(viewproj_));
    glUniform3f(glGetUniformLocation(lineprogram_, "colour"), colour.r, colour.g, colour.b);
    glLineWidth(width);
    glBindVertexArray(line.vao);
    glDrawArrays(GL_LINE_STRIP, 0, count);
}

bool Renderer::preparemultisample(int fbwidth, int fbheight) {
    if (samples_ == 0) {
        return false;
    }
    if (msaafbo_ != 0 && fbwidth == msaawidth_ && fbheight == msaaheight_) {
        return true;
    }
    releasemultisample();
    glGenFramebuffers(1, &msaafbo_);
    glGenRenderbuffers(2, msaabuffers_);
    glBindFramebuffer(GL_FRAMEBUFFER, msaafbo_);
    glBindRenderbuffer(GL_RENDERBUFFER, msaabuffers_[0]);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_RGBA8, fbwidth, fbheight);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                              msaabuffers_[0]);
    glBindRenderbuffer(GL_RENDERBUFFER, msaabuffers_[1]);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_DEPTH_COMPONENT24, fbwidth,
                                     fbheight);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                              msaabuffers_[1]);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        releasemultisample();
        samples_ = 0; // draw straight into the window from now on
        return false;
    }
    msaawidth_ = fbwidth;
    msaaheight_ = fbheight;
    return true;
}

void Renderer::releasemultisample() {
    if (msaafbo_ != 0) {
        glDeleteFramebuffers(1, &msaafbo_);
        glDeleteRenderbuffers(2, msaabuffers_);
    }
    msaafbo_ = 0;
    msaabuffers_[0] = msaabuffers_[1] = 0;
}

// The two-body orbit that the current relative state of m3 about m2 predicts.
void Renderer::drawprediction(const sim::OrbitElements &el) {
    sim::orbitpath(el, sim::m2.pos, orbitpoints, orbitreach, orbitpath_);
    if (orbitpath_.size() < 2) {
        return;
    }
    orbitbuffer_.clear();
    for (const sim::Vec3 &p : orbitpath_) {
        orbitbuffer_.insert(orbitbuffer_.end(), {static_cast<float>(p.x), static_cast<float>(p.y),
                                                 static_cast<float>(p.z), palette::orbitopacity});
    }
    upload(prediction_, orbitbuffer_);
    drawpolyline(prediction_, static_cast<int>(orbitpath_.size()), palette::orbit, 1.0F);

    // Small beads mark periapsis and apoapsis.
    if (!markapsides(el)) {
        return;
    }
    glUseProgram(litprogram_);
    sim::Body bead{sim::periapsispoint(el, sim::m2.pos), {}, 0.0, 0.22, palette::orbit};
    drawsphere(Sphere{&bead});
    if (const auto apo = sim::apoapsispoint(el, sim::m2.pos)) {
        bead.pos = *apo;
        drawsphere(Sphere{&bead});
    }
}

void Renderer::draw(int fbwidth, int fbheight, const sim::OrbitElements *prediction) {
    if (fbwidth <= 0 || fbheight <= 0) {
        return; // minimised: nothing to draw into
    }
    const bool multisample = preparemultisample(fbwidth, fbheight);
    glBindFramebuffer(GL_FRAMEBUFFER, multisample ? msaafbo_ : 0);
    glViewport(0, 0, fbwidth, fbheight);
    glClearColor(palette::background.r, palette::background.g, palette::background.b, 1.0F);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    const Camera &cam = scene.camera;
    aspect_ = static_cast<float>(fbwidth) / static_cast<float>(fbheight);
    fbheight_ = fbheight;
    view_ = cam.view();
    viewproj_ = cam.projection(static_cast<double>(aspect_)) * view_;

    glUseProgram(litprogram_);
    glUniformMatrix4fv(glGetUniformLocation(litprogram_, "view"), 1, GL_FALSE,
                       glm::value_ptr(view_));
    glUniformMatrix4fv(glGetUniformLocation(litprogram_, "viewproj"), 1, GL_FALSE,
                       glm::value_ptr(viewproj_));
    for (const Sphere *s : {&sphere1, &sphere2, &sphere3}) {
        drawsphere(*s);
    }
    drawarrow(pointer);
    if (prediction != nullptr) {
        drawprediction(*prediction);
    }
    drawtrail(trail3);
    glBindVertexArray(0);

    if (multisample) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, msaafbo_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, fbwidth, fbheight, 0, 0, fbwidth, fbheight, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
}

} // namespace app::display
