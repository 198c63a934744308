/*
 * Turns a vertex and a fragment source into a linked GL program, reporting failure as a return of
 * 0 and a one-line message. The vertex stage is compiled first, and the first failure ends the
 * work, so the message describes one stage or the link. Shaders made on the way are released on
 * each path; on success the caller owns the program.
 */
#include "app/display/render/shader.h"

#include "app/display/gl.h"

namespace app::display {

namespace {

// The driver's log as one line: its line breaks become "; ".
std::string oneline(const char *log) {
    std::string out;
    for (const char *c = log; *c != '\0'; ++c) {
        if (*c == '\n' || *c == '\r') {
            // A run of breaks gives one separator, and none at the start: "a\r\n\nb" becomes "a;
            // b".
            if (!out.empty() && !out.ends_with("; ")) {
                out += "; ";
            }
        } else {
            out += *c;
        }
    }
    while (out.ends_with("; ")) {
        out.resize(out.size() - 2);
    }
    return out.empty() ? "no log" : out;
}

GLuint compile(GLenum type, const char *name, const char *source, std::string &error) {
    const std::string code = glslforplatform(source);
    const char *src = code.c_str();
    const GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = GL_FALSE;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        // Zeroed, so a driver that writes nothing leaves an empty string, which oneline turns into
        // "no log". Longer logs are cut to fit.
        char log[1024] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        error = std::string("the ") + name + (type == GL_VERTEX_SHADER ? " vertex" : " fragment") +
                " shader does not compile: " + oneline(log);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

} // namespace

unsigned int buildprogram(const char *name, const char *vertexsrc, const char *fragmentsrc,
                          std::string &error) {
    const GLuint vs = compile(GL_VERTEX_SHADER, name, vertexsrc, error);
    if (vs == 0) {
        return 0;
    }
    const GLuint fs = compile(GL_FRAGMENT_SHADER, name, fragmentsrc, error);
    if (fs == 0) {
        glDeleteShader(vs);
        return 0;
    }
    const GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // Deleting an attached shader only marks it; GL frees it once the program goes, so this serves
    // a failed link too.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        char log[1024] = {};
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        error = std::string("the ") + name + " shaders do not link: " + oneline(log);
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

} // namespace app::display
