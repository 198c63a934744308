// Lines of any width, drawn as one screen-facing quad per segment rather than
// as wide GL lines: the line shader, a line's points on the GPU, and one
// draw per line. A line through several points is a buffer of points, each
// x y z, its opacity and how many layers of the line it stands for (laps of
// the trail lying on top of each other drawn once), with the point its start
// joins on to before them and the one its end joins on to after them.
#pragma once

#include "sim/bodies.h"
#include "sim/vec3.h"

#include <cstddef>
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace app::display {

// The floats of one point of a line: x y z, opacity, layers.
inline constexpr std::size_t pointfloats = 5;

// Empties a line's buffer of points, leaving room for the point before the
// first.
void startline(std::vector<float> &points);

void appendpoint(std::vector<float> &points, const sim::Vec3 &p, float alpha, float layers = 1.0F);

// Appends a gap after the points so far, up to the point `next`: the
// segments across it are not drawn.
void appendgap(std::vector<float> &points, const sim::Vec3 &next);

// Completes a line's buffer of points, started with startline(), with the
// points before the first and after the last that its ends are joined to:
// the neighbours across the join for a closed loop, else the end points
// themselves (no joint).
void padends(std::vector<float> &points);

// A line's points as the GPU holds them, sent again only when they change.
class Polyline {
  public:
    Polyline() = default;
    Polyline(const Polyline &) = delete;
    Polyline &operator=(const Polyline &) = delete;
    ~Polyline();

    // Needs the window's context to be current.
    void create();
    // Sends a completed buffer of points (see padends), unless the GPU has it.
    void upload(const std::vector<float> &points);

  private:
    friend class LineShader;
    unsigned int vao_ = 0, vbo_ = 0;
    std::size_t capacity_ = 0; // floats
    int count_ = 0;            // points, without the two at the ends
    std::vector<float> uploaded_;
};

class LineShader {
  public:
    LineShader() = default;
    LineShader(const LineShader &) = delete;
    LineShader &operator=(const LineShader &) = delete;
    ~LineShader();

    // Needs the window's context to be current.
    bool init(std::string &error);
    // For the lines of a frame: the camera, the drawing area (pixels) and
    // the lines' width (pixels).
    void setview(const glm::mat4 &viewproj, int fbwidth, int fbheight, float width);
    void draw(const Polyline &line, const sim::Colour &colour);

  private:
    unsigned int program_ = 0;
    struct {
        int viewproj = -1, halfviewport = -1, halfwidth = -1, colour = -1;
    } uniforms_;
    unsigned int indices_ = 0; // two triangles per segment, for every line
    std::size_t indexsegments_ = 0;
    glm::mat4 viewproj_{1.0F};
    glm::vec2 halfviewport_{1.0F};
    float halfwidth_ = 1.0F;
};

} // namespace app::display
