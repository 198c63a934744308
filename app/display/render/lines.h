// Lines of any width, drawn as one screen-facing quad per segment rather than
// as wide GL lines: the line shader, a line's points on the GPU (see
// linepoints.h), and one draw per line.
#pragma once

#include "app/display/render/linepoints.h"
#include "sim/bodies.h"

#include <cstddef>
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace app::display {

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
