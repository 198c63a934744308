// Vertex data of the shapes the renderer draws: a unit sphere, and a unit
// cylinder and cone along +z (base at z = 0, top at z = 1, radius 1).
#pragma once

#include <cstdint>
#include <vector>

namespace app::display {

struct Mesh {
    std::vector<float> vertices; // x y z nx ny nz per vertex
    std::vector<std::uint32_t> indices;
};

Mesh spheremesh(int slices, int stacks);
Mesh cylindermesh(int slices);
Mesh conemesh(int slices);

} // namespace app::display
