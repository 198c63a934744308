#include "renderer.h"

#include "app/palette.h"
#include "app/readout.h"
#include "app/scene.h"
#include "app/simplifypath.h"
#include "lighting.h"
#include "meshes.h"
#include "shader.h"
#include "sim/orbit.h"
#include "window.h"

#include "gl.h"
#include <algorithm>
#include <cmath>
#include <string>
// After the GL header, which must come first.
#include <GLFW/glfw3.h>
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

// Lines of any width, as one screen-facing quad per segment: each corner of a
// segment's quad knows the segment from point a to point b (x y z alpha
// each, and how many layers of the line the point stands for), with the
// points before and after it for the joints, all four read from the same
// buffer, which holds each point four times over, once for each corner, and
// which corner it is. A segment with an end of negative opacity is a gap
// between two pieces of a line and is not drawn. A segment is first
// cut where it passes behind the camera, then widened in pixels, half a pixel
// more on each side for a soft edge. At a joint both segments compute the
// same mitred corners from the same three points, so the line has neither
// gaps nor overlaps. No wide GL lines are needed, so this also runs where
// only one-pixel lines exist.
constexpr const char *linevertex = R"(#version 330 core
layout(location = 0) in vec4 before;
layout(location = 1) in vec4 a;
layout(location = 2) in vec4 b;
layout(location = 3) in vec4 after;
layout(location = 4) in float quadcorner; // 0 and 1 at a, 2 and 3 at b
layout(location = 5) in float alayers;
layout(location = 6) in float blayers;
uniform mat4 viewproj;
uniform vec2 halfviewport; // half the drawing area, in pixels
uniform float halfwidth;   // half the line width, in pixels
out float valpha;
out float vlayers;
out float vacross; // pixels from the middle of the line

// In front of the near plane when z + w >= 0.
bool behind(vec4 c) { return c.z + c.w < 0.0; }
// p, when behind the near plane, moved along the segment to q onto it.
vec4 cut(vec4 p, vec4 q) {
    float dp = p.z + p.w;
    float dq = q.z + q.w;
    return dp < 0.0 && dq >= 0.0 ? mix(p, q, dp / (dp - dq)) : p;
}
vec2 screen(vec4 c) { return c.xy / c.w * halfviewport; }
// Unit direction from p to q on the screen, or `none` when they coincide.
vec2 direction(vec4 p, vec4 q, vec2 none) {
    vec2 d = screen(cut(q, p)) - screen(cut(p, q));
    float len = length(d);
    return len > 1e-6 ? d / len : none;
}
// The left corner of a joint, in half widths, between the incoming and
// outgoing directions: along the mitre, at most four half widths out.
vec2 corner(vec2 din, vec2 dout) {
    vec2 nin = vec2(-din.y, din.x);
    vec2 nout = vec2(-dout.y, dout.x);
    vec2 m = nin + nout;
    float len = length(m);
    if (len < 1e-3) {
        return nout; // turning straight back
    }
    m /= len;
    return m / max(dot(m, nout), 0.25);
}
void main() {
    vec4 cbefore = viewproj * vec4(before.xyz, 1.0);
    vec4 ca = viewproj * vec4(a.xyz, 1.0);
    vec4 cb = viewproj * vec4(b.xyz, 1.0);
    vec4 cafter = viewproj * vec4(after.xyz, 1.0);
    if ((behind(ca) && behind(cb)) || a.w < 0.0 || b.w < 0.0) {
        gl_Position = vec4(0.0, 0.0, 2.0, 1.0); // wholly behind, or a gap: nothing
        valpha = 0.0;
        vlayers = 1.0;
        vacross = 0.0;
        return;
    }
    vec2 d = direction(ca, cb, vec2(1.0, 0.0));
    int id = int(quadcorner + 0.5);
    bool atb = id >= 2;
    vec4 p = atb ? cut(cb, ca) : cut(ca, cb);
    vec2 left;
    if (atb) {
        left = behind(cb) ? vec2(-d.y, d.x) : corner(d, direction(cb, cafter, d));
    } else {
        left = behind(ca) ? vec2(-d.y, d.x) : corner(direction(cbefore, ca, d), d);
    }
    float side = float(id % 2) * 2.0 - 1.0;
    float reach = halfwidth + 0.5;
    p.xy += left * (side * reach) / halfviewport * p.w;
    gl_Position = p;
    valpha = atb ? b.w : a.w;
    vlayers = atb ? blayers : alayers;
    vacross = side * reach;
}
)";

constexpr const char *linefragment = R"(#version 330 core
in float valpha;
in float vlayers;
in float vacross;
uniform vec3 colour;
uniform float halfwidth;
out vec4 fragcolour;
void main() {
    float coverage = clamp(halfwidth + 0.5 - abs(vacross), 0.0, 1.0);
    float opacity = valpha * coverage;
    // Layers of the line lying on top of each other, drawn once: the
    // opacity that they build up together.
    if (vlayers > 1.001) {
        opacity = 1.0 - pow(1.0 - opacity, vlayers);
    }
    fragcolour = vec4(colour, opacity);
}
)";

// Width of the trail and the predicted orbit, in screen units (pixels at a
// content scale of 1).
constexpr float linewidth = 2.0F;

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

// A point of a line as the GPU gets it: x y z, its opacity and how many
// layers of the line it stands for.
constexpr std::size_t pointfloats = 5;

void appendpoint(std::vector<float> &points, const sim::Vec3 &p, float alpha, float layers = 1.0F) {
    points.insert(points.end(), {static_cast<float>(p.x), static_cast<float>(p.y),
                                 static_cast<float>(p.z), alpha, layers});
}

// Completes a line's buffer of points, which has room for one point before
// the first, with the points before the first and after the last that its
// ends are joined to: the neighbours across the join for a closed loop, else
// the end points themselves (no joint).
void padends(std::vector<float> &points) {
    const std::size_t n = points.size() / pointfloats - 1;
    if (n < 2) {
        return;
    }
    const auto point = [&](std::size_t i) {
        return points.begin() + static_cast<std::ptrdiff_t>(pointfloats * (i + 1));
    };
    const bool closed = n > 2 && std::equal(point(0), point(0) + 3, point(n - 1));
    std::copy(point(closed ? n - 2 : 0), point(closed ? n - 2 : 0) + pointfloats, points.begin());
    const std::size_t last = closed ? 1 : n - 1;
    for (std::size_t k = 0; k < pointfloats; ++k) {
        points.push_back(points[pointfloats * (last + 1) + k]);
    }
}

// How many pixels of the drawing area make one screen unit on the screen the
// window is on now: 1 on an ordinary display, more on a dense one.
float linescale() {
    GLFWwindow *w = glfwGetCurrentContext();
    const float s = w != nullptr ? contentscale(w) : 1.0F;
    return std::isfinite(s) ? std::clamp(s, 1.0F, 8.0F) : 1.0F;
}

} // namespace

Renderer::~Renderer() {
    if (!initialised_) {
        return; // no GL context was ever ready
    }
    for (Gpumesh *m : {&spheres_[0], &spheres_[1], &spheres_[2], &spheres_[3], &spheres_[4],
                       &cylinder_, &cone_}) {
        glDeleteVertexArrays(1, &m->vao);
        glDeleteBuffers(1, &m->vbo);
        glDeleteBuffers(1, &m->ebo);
    }
    releasemultisample();
    for (Polyline *l :
         {&trail_, &prediction_, &previews_[0], &previews_[1], &previews_[2], &previews_[3]}) {
        glDeleteVertexArrays(1, &l->vao);
        glDeleteBuffers(1, &l->vbo);
    }
    glDeleteBuffers(1, &lineindices_);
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
    const std::string litfragment = std::string(litfragmenthead) + lightingglsl + litfragmentmain;
    litprogram_ = buildprogram("lit", litvertex, litfragment.c_str(), error);
    lineprogram_ = buildprogram("line", linevertex, linefragment, error);
    if (litprogram_ == 0 || lineprogram_ == 0 || !impostor_.init(error)) {
        return false;
    }
    lit_.model = glGetUniformLocation(litprogram_, "model");
    lit_.view = glGetUniformLocation(litprogram_, "view");
    lit_.viewproj = glGetUniformLocation(litprogram_, "viewproj");
    lit_.normalview = glGetUniformLocation(litprogram_, "normalview");
    lit_.colour = glGetUniformLocation(litprogram_, "colour");
    line_.viewproj = glGetUniformLocation(lineprogram_, "viewproj");
    line_.halfviewport = glGetUniformLocation(lineprogram_, "halfviewport");
    line_.halfwidth = glGetUniformLocation(lineprogram_, "halfwidth");
    line_.colour = glGetUniformLocation(lineprogram_, "colour");
    glGenBuffers(1, &lineindices_);
    for (std::size_t i = 0; i < std::size(spheres_); ++i) {
        spheres_[i] = upload(spheremesh(spheredetail[i].slices, spheredetail[i].slices / 2));
    }
    // The arrow's shaft is about 14 pixels across at the start range.
    cylinder_ = upload(cylindermesh(32));
    cone_ = upload(conemesh(32));

    trail_ = makepolyline();
    prediction_ = makepolyline();
    for (Polyline &l : previews_) {
        l = makepolyline();
    }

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
    // The multisampled picture is resolved into the window's buffer by a
    // copy, which is allowed only into a single-sampled buffer of exactly
    // the same format: RGB without alpha where the window is opaque (as the
    // page's canvas is), RGBA where it has alpha.
    msaaformat_ = windowalphabits() > 0 ? GL_RGBA8 : GL_RGB8;
    GLint windowsamples = 0;
    glGetIntegerv(GL_SAMPLES, &windowsamples);
    if (windowsamples > 0) {
        samples_ = 0;
    }
    // Without multisampling a mesh's outline is as hard as a traced one, so
    // spheres are traced there: two triangles instead of hundreds. With it,
    // meshes keep their smoothed outlines.
    impostors_ = samples_ == 0;

    glEnable(GL_DEPTH_TEST);
#ifndef __EMSCRIPTEN__
    glEnable(GL_MULTISAMPLE); // always on in WebGL
#endif
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    if (const GLenum e = glGetError(); e != GL_NO_ERROR) {
        error = glerrortext(e) + " while setting up";
        return false;
    }
    return true;
}

void Renderer::drawmesh(const Gpumesh &mesh, const glm::mat4 &model, const sim::Colour &colour) {
    const glm::mat3 normalview = glm::transpose(glm::inverse(glm::mat3(view_ * model)));
    glUseProgram(litprogram_);
    glUniformMatrix4fv(lit_.model, 1, GL_FALSE, glm::value_ptr(model));
    glUniformMatrix3fv(lit_.normalview, 1, GL_FALSE, glm::value_ptr(normalview));
    glUniform3f(lit_.colour, colour.r, colour.g, colour.b);
    glBindVertexArray(mesh.vao);
    // The meshes are closed and wound counter-clockwise seen from outside:
    // their far sides need no drawing.
    glEnable(GL_CULL_FACE);
    glDrawElements(GL_TRIANGLES, mesh.count, GL_UNSIGNED_INT, nullptr);
    glDisable(GL_CULL_FACE);
}

// Whether a ball of radius r about `centre` lies wholly outside the view
// (behind the eye or off the sides), with room to spare.
bool Renderer::outofview(const glm::vec3 &centre, float r) const {
    const glm::vec4 eyepos = view_ * glm::vec4(centre, 1.0F);
    const float depth = -eyepos.z;
    if (depth + r <= 0.0F) {
        return true;
    }
    const float halfheight = depth * std::tan(Camera::halffov) * std::max(1.0F, 1.0F / aspect_);
    const float halfwidth = halfheight * aspect_;
    return std::abs(eyepos.x) - halfwidth > 1.5F * r || std::abs(eyepos.y) - halfheight > 1.5F * r;
}

void Renderer::drawsphere(const Sphere &s) {
    if (s.body == nullptr || !sim::finite(s.body->pos) || !(s.body->radius > 0.0)) {
        return;
    }
    const auto r = static_cast<float>(s.body->radius);
    const glm::vec3 centre(tovec(s.body->pos));
    // Skip spheres wholly outside the view; pick the tessellation by the
    // sphere's size on screen, so it looks round at any zoom.
    if (outofview(centre, r)) {
        return;
    }
    const glm::vec4 eyepos = view_ * glm::vec4(centre, 1.0F);
    const float depth = -eyepos.z;
    const float halfheight = depth * std::tan(Camera::halffov) * std::max(1.0F, 1.0F / aspect_);
    // The near plane of the projection, as glm::perspective builds it.
    const float nearplane = projection_[3][2] / (projection_[2][2] - 1.0F);
    if (impostors_ && impostorfits(glm::vec3(eyepos), r, nearplane)) {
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

void Renderer::drawarrow(const Arrow &a) {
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
    drawmesh(cylinder_, alongaxis(tail, axis, a.shaftwidth / 2.0, shaftlength), a.colour);
    drawmesh(cone_, alongaxis(tail + unit * shaftlength, axis, a.shaftwidth, headlength), a.colour);
}

// How far a drawn path may stray from the full one: a quarter of a pixel at
// the view's centre, well inside the soft edge of a line two pixels wide.
// Points that change the picture by less are left out, as each segment
// costs a software rasteriser about the same however short.
double Renderer::pathtolerance() const {
    return 0.25 * 2.0 * scene.camera.range() / static_cast<double>(std::min(fbwidth_, fbheight_));
}

// Appends the points of `points` worth drawing to the line buffer.
void Renderer::appendpath(const std::vector<sim::Vec3> &points, float alpha) {
    simplifypath(
        points.size(), [&](std::size_t i) { return points[i]; }, pathtolerance(), kept_);
    for (const std::size_t i : kept_) {
        appendpoint(linebuffer_, points[i], alpha);
    }
}

void Renderer::drawtrail(const Trail &t) {
    const double tolerance = pathtolerance();
    // Laps of a closed orbit lie far closer together than a tenth of a pixel.
    overlap_.update(t, 0.4 * tolerance);
    if (t.revision() != trailrevision_ || tolerance != trailtolerance_) {
        trailrevision_ = t.revision();
        trailtolerance_ = tolerance;
        const std::size_t n = t.size();
        // Older points fade so the direction of motion reads at a glance.
        trailalpha_.resize(n);
        for (std::size_t i = 0; i < n; ++i) {
            const float age = n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 1.0F;
            trailalpha_[i] = palette::trailoldest + (1.0F - palette::trailoldest) * age;
        }
        overlap_.resolve(trailalpha_);
        const std::vector<char> &hidden = overlap_.hidden();
        const std::vector<Layers> &layers = overlap_.layers();
        // Each run of segments that are drawn, thinned on its own; between
        // two runs a gap, its ends marked with a negative opacity.
        linebuffer_.assign(pointfloats, 0.0F); // room for the point before the first
        for (std::size_t i = 0; i + 1 < n;) {
            if (hidden[i] != 0) {
                ++i;
                continue;
            }
            std::size_t end = i + 1; // the run's last point
            while (end + 1 < n && hidden[end] == 0) {
                ++end;
            }
            if (linebuffer_.size() > pointfloats) {
                const auto last = linebuffer_.end() - static_cast<std::ptrdiff_t>(pointfloats);
                std::array<float, pointfloats> gapstart{};
                std::copy(last, linebuffer_.end(), gapstart.begin());
                gapstart[3] = -1.0F;
                linebuffer_.insert(linebuffer_.end(), gapstart.begin(), gapstart.end());
                appendpoint(linebuffer_, t.point(i), -1.0F);
            }
            simplifypath(
                end - i + 1, [&](std::size_t k) { return t.point(i + k); }, tolerance, kept_);
            for (const std::size_t k : kept_) {
                const Layers &l = layers[i + k];
                appendpoint(linebuffer_, t.point(i + k), l.alpha, l.layers);
            }
            i = end;
        }
        padends(linebuffer_);
        upload(trail_, linebuffer_);
    }
    drawpolyline(trail_, palette::trail);
}

Renderer::Polyline Renderer::makepolyline() {
    Polyline l;
    glGenVertexArrays(1, &l.vao);
    glGenBuffers(1, &l.vbo);
    return l;
}

void Renderer::upload(Polyline &line, const std::vector<float> &points) {
    if (points == line.uploaded) {
        return; // the GPU has it already
    }
    line.uploaded = points;
    line.count =
        points.size() >= 4 * pointfloats ? static_cast<int>(points.size() / pointfloats - 2) : 0;
    if (points.empty()) {
        return; // nothing to send (WebGL reads a size of 0 as "the whole source")
    }
    // Each point four times, x y z alpha layers and the corner: the quad of
    // the segment from point i to point i + 1 has its corners at copies 4 i
    // to 4 i + 3 (those of the point before it, stored first), each reading
    // the point before, the segment's two ends and the point after as the
    // copies 0, 4, 8 and 12 after its own.
    static std::vector<float> corners;
    corners.clear();
    for (std::size_t i = 0; i + pointfloats <= points.size(); i += pointfloats) {
        for (int c = 0; c < 4; ++c) {
            corners.insert(corners.end(), points.begin() + static_cast<std::ptrdiff_t>(i),
                           points.begin() + static_cast<std::ptrdiff_t>(i + pointfloats));
            corners.push_back(static_cast<float>(c));
        }
    }
    glBindBuffer(GL_ARRAY_BUFFER, line.vbo);
    const auto bytes = static_cast<GLsizeiptr>(corners.size() * sizeof(float));
    if (corners.size() > line.capacity) {
        // Grow with room to spare, so a lengthening line is rarely reallocated.
        line.capacity = std::max<std::size_t>(corners.size() + corners.size() / 2, 16384);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(line.capacity * sizeof(float)),
                     nullptr, GL_DYNAMIC_DRAW);
        glBindVertexArray(line.vao);
        constexpr std::size_t copyfloats = pointfloats + 1;
        constexpr GLsizei stride = copyfloats * sizeof(float);
        const auto at = [](std::size_t copy, std::size_t offset) {
            return reinterpret_cast<const void *>((copy * copyfloats + offset) * sizeof(float));
        };
        // Before, a, b, after: x y z alpha.
        for (GLuint attr = 0; attr < 4; ++attr) {
            glVertexAttribPointer(attr, 4, GL_FLOAT, GL_FALSE, stride, at(4 * attr, 0));
            glEnableVertexAttribArray(attr);
        }
        // The corner, then the layers of a and of b.
        glVertexAttribPointer(4, 1, GL_FLOAT, GL_FALSE, stride, at(0, pointfloats));
        glVertexAttribPointer(5, 1, GL_FLOAT, GL_FALSE, stride, at(4, 4));
        glVertexAttribPointer(6, 1, GL_FLOAT, GL_FALSE, stride, at(8, 4));
        for (GLuint attr = 4; attr < 7; ++attr) {
            glEnableVertexAttribArray(attr);
        }
        glBindVertexArray(0);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, corners.data());
}

// One draw of plain indexed triangles for a whole line: a software
// rasteriser would run its pipeline once per instance for an instanced one.
void Renderer::drawpolyline(const Polyline &line, const sim::Colour &colour) {
    if (line.count < 2) {
        return;
    }
    const auto segments = static_cast<std::size_t>(line.count - 1);
    glUseProgram(lineprogram_);
    glUniformMatrix4fv(line_.viewproj, 1, GL_FALSE, glm::value_ptr(viewproj_));
    glUniform2f(line_.halfviewport, 0.5F * static_cast<float>(fbwidth_),
                0.5F * static_cast<float>(fbheight_));
    glUniform1f(line_.halfwidth, 0.5F * linewidth_);
    glUniform3f(line_.colour, colour.r, colour.g, colour.b);
    glBindVertexArray(line.vao);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, lineindices_);
    if (segments > lineindexsegments_) {
        // Two triangles per segment, the same for every line.
        lineindexsegments_ = std::max<std::size_t>(2 * segments, 2048);
        std::vector<std::uint32_t> indices;
        indices.reserve(6 * lineindexsegments_);
        for (std::uint32_t s = 0; s < lineindexsegments_; ++s) {
            const std::uint32_t v = 4 * s;
            indices.insert(indices.end(), {v, v + 1, v + 2, v + 2, v + 1, v + 3});
        }
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                     indices.data(), GL_STATIC_DRAW);
    }
    // Hidden behind the spheres, but leaving no depth of their own: where two
    // segments of a bend overlap, the soft edge of the first must not hide
    // the second.
    glDepthMask(GL_FALSE);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(6 * segments), GL_UNSIGNED_INT, nullptr);
    glDepthMask(GL_TRUE);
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
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, msaaformat_, fbwidth, fbheight);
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
    sim::orbitpath(el, sim::m2.pos, sim::defaultpathradius, {}, orbitpath_);
    if (orbitpath_.size() < 2) {
        return;
    }
    linebuffer_.assign(pointfloats, 0.0F); // room for the point before the first
    appendpath(orbitpath_, palette::orbitopacity);
    padends(linebuffer_);
    upload(prediction_, linebuffer_);
    drawpolyline(prediction_, palette::orbit);
}

// Small beads mark periapsis and apoapsis of the predicted orbit.
void Renderer::drawbeads(const sim::OrbitElements &el) {
    if (!markapsides(el)) {
        return;
    }
    sim::Body bead{sim::periapsispoint(el, sim::m2.pos), {}, 0.0, 0.22, palette::orbit};
    drawsphere(Sphere{&bead});
    if (const auto apo = sim::apoapsispoint(el, sim::m2.pos)) {
        bead.pos = *apo;
        drawsphere(Sphere{&bead});
    }
}

// The orbits the four kicks would give, faint, under the predicted orbit.
void Renderer::drawpreviews(const std::array<KickPreviewPath, 4> &previews) {
    for (std::size_t i = 0; i < previews.size(); ++i) {
        const std::vector<sim::Vec3> &points = previews[i].points;
        linebuffer_.assign(pointfloats, 0.0F); // room for the point before the first
        appendpath(points, palette::previewopacity);
        if (points.size() < 2) {
            linebuffer_.clear(); // no orbit for this kick: draw nothing
        } else {
            padends(linebuffer_);
        }
        upload(previews_[i], linebuffer_);
        drawpolyline(previews_[i], palette::preview);
    }
}

void Renderer::draw(int fbwidth, int fbheight, const sim::OrbitElements *prediction,
                    const std::array<KickPreviewPath, 4> *previews) {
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
    fbwidth_ = fbwidth;
    fbheight_ = fbheight;
    linewidth_ = linewidth * linescale();
    view_ = cam.view();
    projection_ = cam.projection(static_cast<double>(aspect_));
    viewproj_ = projection_ * view_;

    glUseProgram(litprogram_);
    glUniformMatrix4fv(lit_.view, 1, GL_FALSE, glm::value_ptr(view_));
    glUniformMatrix4fv(lit_.viewproj, 1, GL_FALSE, glm::value_ptr(viewproj_));
    // The solids first, one kind after the other, as each change of shaders
    // costs a software rasteriser work of its own.
    for (const Sphere *s : {&sphere1, &sphere2, &sphere3}) {
        drawsphere(*s);
    }
    if (prediction != nullptr) {
        drawbeads(*prediction);
    }
    drawarrow(pointer);
    // The predicted orbit over the trail where the two run together.
    drawtrail(trail3);
    if (previews != nullptr) {
        drawpreviews(*previews);
    }
    if (prediction != nullptr) {
        drawprediction(*prediction);
    }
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
