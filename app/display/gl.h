// The OpenGL API of the platform: OpenGL 3.3 core through the loader
// generated at build time on the desktop, WebGL 2 (OpenGL ES 3.0) in the
// browser, where no loader is needed; and GLFW, included after it so that
// GLFW does not pull in the system's own GL header.
#pragma once

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <glad/gl.h>
#endif
#include <GLFW/glfw3.h>

#include <string>

namespace app::display {

// The pixel layout of the window's own buffer, for textures that are copied
// into it: blue first on the desktop (the cheap copy on a software
// rasteriser, see docs/performance.md), the only choice in WebGL.
#ifdef __EMSCRIPTEN__
constexpr GLenum windowpixellayout = GL_RGBA;
#else
constexpr GLenum windowpixellayout = GL_BGRA;
#endif

// The name of what draws: a GPU or a software rasteriser.
std::string renderername();

// The bits of alpha in the window's own colour buffer: 0 where it is
// opaque (as the page's canvas is).
int windowalphabits();

// Turns on multisampled drawing where GL has a switch for it (WebGL always
// multisamples into a multisampled buffer).
void enablemultisampling();

// A shader's source, written in GLSL 3.30 core, as this platform's GL takes
// it.
std::string glslforplatform(const char *src);

// One line for a GL error code, e.g. "GL error 0x0502".
std::string glerrortext(GLenum error);

} // namespace app::display
