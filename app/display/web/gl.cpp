#include "app/display/gl.h"

#include <cstdlib>
#include <emscripten.h>

namespace {

// WebGL names itself only as the browser's engine; the name of the GPU or
// software rasteriser behind it comes from WEBGL_debug_renderer_info.
// clang-format off
EM_JS(char *, unmaskedrenderer, (), {
    var gl = GLctx;
    var info = gl ? gl.getExtension("WEBGL_debug_renderer_info") : null;
    var name = info ? gl.getParameter(info.UNMASKED_RENDERER_WEBGL) : (gl ? gl.getParameter(gl.RENDERER) : "");
    return allocateUTF8(String(name || ""));
});
// clang-format on

} // namespace

namespace app::display {

std::string renderername() {
    char *name = unmaskedrenderer();
    std::string result = name != nullptr ? name : "";
    std::free(name);
    return result;
}

// WebGL 2 answers this for the canvas's buffer, where some browsers refuse
// to describe it as a framebuffer attachment.
int windowalphabits() {
    GLint bits = 0;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glGetIntegerv(GL_ALPHA_BITS, &bits);
    return bits;
}

// WebGL 2 takes GLSL 3.30 core as GLSL ES 3.00 once the version line is
// swapped and precision is given.
std::string glslforplatform(const char *src) {
    std::string code = src;
    const std::string desktop = "#version 330 core\n";
    if (code.starts_with(desktop)) {
        code.replace(0, desktop.size(), "#version 300 es\nprecision highp float;\n");
    }
    return code;
}

void enablemultisampling() {} // always on in WebGL

} // namespace app::display
