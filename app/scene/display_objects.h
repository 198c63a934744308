// The retained display objects: plain data that the renderer reads each
// frame. They can be read and changed without a window.
#pragma once

#include "sim/bodies.h"
#include "sim/vec3.h"

#include <cstddef>
#include <vector>

namespace app {

// A body drawn as a sphere at its own current pos, radius and colour.
struct Sphere {
    const sim::Body *body = nullptr;
};

// The smallest radius a sphere is drawn with, in pixels: a body stays in
// sight in a view zoomed far out (Whole orbit).
inline constexpr float minsphereradius = 2.5F;

// The recent path of a body: a point recorded at every `interval`-th
// position update, at most `limit` points kept, oldest dropped first.
class Trail {
  public:
    Trail(int interval, std::size_t limit);

    // Called once for every update of the followed body's position.
    void positionupdated(const sim::Vec3 &pos);
    void clear();

    std::size_t limit() const { return limit_; }
    std::size_t size() const { return count_; }
    // i = 0 is the oldest point kept.
    const sim::Vec3 &point(std::size_t i) const { return ring_[(head_ + i) % limit_]; }
    // Grows by one every time the points change, so a renderer can tell
    // whether its copy is stale.
    unsigned long long revision() const { return revision_; }
    // Points recorded since the trail was made, emptying or not: the newest
    // point kept is the recorded()-th, so point(i) is the
    // (recorded() - size() + i + 1)-th, which names it while it is kept.
    unsigned long long recorded() const { return recorded_; }
    // How often the trail has been emptied.
    unsigned long long emptied() const { return emptied_; }

  private:
    int interval_;
    std::size_t limit_;
    std::vector<sim::Vec3> ring_;
    std::size_t head_ = 0;
    std::size_t count_ = 0;
    int updates_ = 0;
    unsigned long long revision_ = 0;
    unsigned long long recorded_ = 0;
    unsigned long long emptied_ = 0;
};

// How an arrow is drawn besides its colour, so that arrows drawn together
// differ by shape too: a solid shaft and one head, a shaft of dashes, or a
// solid shaft with a double head.
enum class ArrowStyle { plain, dashed, doublehead };

struct Arrow {
    sim::Vec3 pos;  // tail
    sim::Vec3 axis; // tail to tip
    double shaftwidth = 1.0;
    sim::Colour colour;
    ArrowStyle style = ArrowStyle::plain;

    bool operator==(const Arrow &) const = default;
};

} // namespace app
