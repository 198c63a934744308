#include "app/display/render/lines.h"

#include "app/display/gl.h"
#include "app/display/render/shader.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <glm/gtc/type_ptr.hpp>

namespace app::display {

namespace {

// One screen-facing quad per segment: each corner of a segment's quad knows
// the segment from point a to point b (x y z alpha each, and how many layers
// of the line the point stands for), with the points before and after it
// for the joints, all four read from the same buffer, which holds each point
// four times over, once for each corner, and which corner it is. A segment
// with an end of negative opacity is a gap between two pieces of a line and
// is not drawn. A segment is first cut where it passes behind the camera,
// then widened in pixels, half a pixel more on each side for a soft edge. At
// a joint both segments compute the same mitred corners from the same three
// points, so the line has neither gaps nor overlaps. No wide GL lines are
// needed, so this also runs where only one-pixel lines exist.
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

} // namespace

Polyline::~Polyline() {
    if (vao_ != 0) {
        glDeleteVertexArrays(1, &vao_);
        glDeleteBuffers(1, &vbo_);
    }
}

void Polyline::create() {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
}

void Polyline::upload(const std::vector<float> &points) {
    if (points == uploaded_) {
        return; // the GPU has it already
    }
    uploaded_ = points;
    count_ =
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
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const auto bytes = static_cast<GLsizeiptr>(corners.size() * sizeof(float));
    if (corners.size() > capacity_) {
        // Grow with room to spare, so a lengthening line is rarely reallocated.
        capacity_ = std::max<std::size_t>(corners.size() + corners.size() / 2, 16384);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_ * sizeof(float)), nullptr,
                     GL_DYNAMIC_DRAW);
        glBindVertexArray(vao_);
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

LineShader::~LineShader() {
    if (program_ != 0) {
        glDeleteProgram(program_);
    }
    if (indices_ != 0) {
        glDeleteBuffers(1, &indices_);
    }
}

bool LineShader::init(std::string &error) {
    program_ = buildprogram("line", linevertex, linefragment, error);
    if (program_ == 0) {
        return false;
    }
    uniforms_.viewproj = glGetUniformLocation(program_, "viewproj");
    uniforms_.halfviewport = glGetUniformLocation(program_, "halfviewport");
    uniforms_.halfwidth = glGetUniformLocation(program_, "halfwidth");
    uniforms_.colour = glGetUniformLocation(program_, "colour");
    glGenBuffers(1, &indices_);
    return true;
}

void LineShader::setview(const glm::mat4 &viewproj, int fbwidth, int fbheight, float width) {
    viewproj_ = viewproj;
    halfviewport_ = {0.5F * static_cast<float>(fbwidth), 0.5F * static_cast<float>(fbheight)};
    halfwidth_ = 0.5F * width;
}

// One draw of plain indexed triangles for a whole line, not an instanced
// draw (see docs/performance.md).
void LineShader::draw(const Polyline &line, const sim::Colour &colour) {
    if (line.count_ < 2) {
        return;
    }
    const auto segments = static_cast<std::size_t>(line.count_ - 1);
    glUseProgram(program_);
    glUniformMatrix4fv(uniforms_.viewproj, 1, GL_FALSE, glm::value_ptr(viewproj_));
    glUniform2f(uniforms_.halfviewport, halfviewport_.x, halfviewport_.y);
    glUniform1f(uniforms_.halfwidth, halfwidth_);
    glUniform3f(uniforms_.colour, colour.r, colour.g, colour.b);
    glBindVertexArray(line.vao_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
    if (segments > indexsegments_) {
        // Two triangles per segment, the same for every line.
        indexsegments_ = std::max<std::size_t>(2 * segments, 2048);
        std::vector<std::uint32_t> indices;
        indices.reserve(6 * indexsegments_);
        for (std::uint32_t s = 0; s < indexsegments_; ++s) {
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

} // namespace app::display
