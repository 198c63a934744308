#include "app/display/render/meshes.h"

#include <cmath>
#include <numbers>

namespace app::display {

namespace {

void vertex(Mesh &m, float x, float y, float z, float nx, float ny, float nz) {
    m.vertices.insert(m.vertices.end(), {x, y, z, nx, ny, nz});
}

std::uint32_t count(const Mesh &m) {
    return static_cast<std::uint32_t>(m.vertices.size() / 6);
}

void quad(Mesh &m, std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    m.indices.insert(m.indices.end(), {a, b, c, a, c, d});
}

// A flat disc at height z facing +z or -z.
void disc(Mesh &m, int slices, float z, float nz) {
    const std::uint32_t centre = count(m);
    vertex(m, 0, 0, z, 0, 0, nz);
    for (int i = 0; i <= slices; ++i) {
        const float a =
            2.0F * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(slices);
        vertex(m, std::cos(a), std::sin(a), z, 0, 0, nz);
    }
    for (int i = 0; i < slices; ++i) {
        const std::uint32_t a = centre + 1 + static_cast<std::uint32_t>(i);
        if (nz > 0) {
            m.indices.insert(m.indices.end(), {centre, a, a + 1});
        } else {
            m.indices.insert(m.indices.end(), {centre, a + 1, a});
        }
    }
}

// The side of a cone frustum from radius r0 at z = 0 to r1 at z = 1.
void side(Mesh &m, int slices, float r0, float r1) {
    const std::uint32_t first = count(m);
    const float slope = r0 - r1; // outward normal tilts up as the side narrows
    const float nlen = std::sqrt(1.0F + slope * slope);
    for (int i = 0; i <= slices; ++i) {
        const float a =
            2.0F * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(slices);
        const float c = std::cos(a), s = std::sin(a);
        vertex(m, r0 * c, r0 * s, 0, c / nlen, s / nlen, slope / nlen);
        vertex(m, r1 * c, r1 * s, 1, c / nlen, s / nlen, slope / nlen);
    }
    for (int i = 0; i < slices; ++i) {
        const std::uint32_t a = first + 2 * static_cast<std::uint32_t>(i);
        quad(m, a, a + 2, a + 3, a + 1);
    }
}

} // namespace

Mesh spheremesh(int slices, int stacks) {
    Mesh m;
    for (int j = 0; j <= stacks; ++j) {
        const float theta =
            std::numbers::pi_v<float> * static_cast<float>(j) / static_cast<float>(stacks);
        for (int i = 0; i <= slices; ++i) {
            const float phi = 2.0F * std::numbers::pi_v<float> * static_cast<float>(i) /
                              static_cast<float>(slices);
            const float x = std::sin(theta) * std::cos(phi);
            const float y = std::sin(theta) * std::sin(phi);
            const float z = std::cos(theta);
            vertex(m, x, y, z, x, y, z);
        }
    }
    const auto row = static_cast<std::uint32_t>(slices + 1);
    for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(stacks); ++j) {
        for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(slices); ++i) {
            const std::uint32_t a = j * row + i;
            quad(m, a, a + row, a + row + 1, a + 1);
        }
    }
    return m;
}

Mesh cylindermesh(int slices) {
    Mesh m;
    side(m, slices, 1.0F, 1.0F);
    disc(m, slices, 0.0F, -1.0F);
    disc(m, slices, 1.0F, 1.0F);
    return m;
}

Mesh conemesh(int slices) {
    Mesh m;
    side(m, slices, 1.0F, 0.0F);
    disc(m, slices, 0.0F, -1.0F);
    return m;
}

} // namespace app::display
