#include "shader.h"

#include <glad/gl.h>

namespace app::display {

namespace {

GLuint compile(GLenum type, const char *src, std::string &error) {
    const GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = GL_FALSE;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        char log[1024] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        error = std::string("shader compilation failed: ") + log;
        glDeleteShader(s);
        return 0;
    }
    return s;
}

} // namespace

unsigned int buildprogram(const char *vertexsrc, const char *fragmentsrc, std::string &error) {
    const GLuint vs = compile(GL_VERTEX_SHADER, vertexsrc, error);
    if (vs == 0) {
        return 0;
    }
    const GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentsrc, error);
    if (fs == 0) {
        glDeleteShader(vs);
        return 0;
    }
    const GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        char log[1024] = {};
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        error = std::string("shader link failed: ") + log;
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

} // namespace app::display
