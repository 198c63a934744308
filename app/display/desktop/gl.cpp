#include "app/display/gl.h"

namespace app::display {

std::string renderername() {
    const auto *name = reinterpret_cast<const char *>(glGetString(GL_RENDERER));
    return name != nullptr ? name : "";
}

} // namespace app::display
