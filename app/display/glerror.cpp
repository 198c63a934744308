#include "app/display/gl.h"

#include <cstdio>

namespace app::display {

std::string glerrortext(GLenum error) {
    char text[32];
    std::snprintf(text, sizeof text, "GL error 0x%04X", static_cast<unsigned>(error));
    return text;
}

} // namespace app::display
