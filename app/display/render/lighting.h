// The light every solid in the scene is shaded with, as a GLSL function for
// the shaders that draw them: `lit(n, vpos, colour)` with the unit normal
// and the position in view space.
#pragma once

namespace app::display {

constexpr const char *lightingglsl = R"(
vec3 lit(vec3 n, vec3 vpos, vec3 colour) {
    // A key light from the upper left of the viewer and a dim fill light.
    vec3 key = normalize(vec3(-0.45, 0.6, 0.65));
    vec3 fill = normalize(vec3(0.6, -0.3, 0.4));
    vec3 v = normalize(-vpos);
    float diffuse = max(dot(n, key), 0.0) + 0.25 * max(dot(n, fill), 0.0);
    float specular = pow(max(dot(n, normalize(key + v)), 0.0), 48.0);
    vec3 c = colour * (0.22 + 0.85 * diffuse) + vec3(0.35) * specular;
    return pow(c, vec3(1.0 / 1.1));
}
)";

} // namespace app::display
