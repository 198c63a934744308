// The window's icon on the desktop: the program's icon (packaging/icon.svg)
// at two sizes, as RGBA pixels built into the program (iconpixels.cpp,
// written at build time).
#include "app/display/desktop/windowicon.h"

#include <array>
#include <cstddef>

extern const unsigned char icon32[];
extern const std::size_t icon32_size;
extern const unsigned char icon48[];
extern const std::size_t icon48_size;

namespace app::display {

void setwindowicon(GLFWwindow *window) {
    // GLFW only reads the pixels.
    std::array<GLFWimage, 2> images{{
        {32, 32, const_cast<unsigned char *>(icon32)},
        {48, 48, const_cast<unsigned char *>(icon48)},
    }};
    if (icon32_size != 32U * 32U * 4U || icon48_size != 48U * 48U * 4U) {
        return; // not the pixels of the sizes named: no icon rather than a wrong one
    }
    glfwSetWindowIcon(window, static_cast<int>(images.size()), images.data());
}

} // namespace app::display
