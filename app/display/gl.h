// The OpenGL API of the platform: OpenGL 3.3 core through the loader
// generated at build time on the desktop, WebGL 2 (OpenGL ES 3.0) in the
// browser, where no loader is needed.
#pragma once

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <glad/gl.h>
#endif

#include <string>

namespace app::display {

// The pixel layout of the window's own buffer, for textures that are copied
// into it: blue first on the desktop (a copy in the same layout is a plain
// memory copy on a software rasteriser), the only choice in WebGL.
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

// One line for a GL error code, e.g. "GL error 0x0502".
std::string glerrortext(GLenum error);

} // namespace app::display
