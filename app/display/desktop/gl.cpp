#include "app/display/gl.h"

namespace app::display {

std::string renderername() {
    const auto *name = reinterpret_cast<const char *>(glGetString(GL_RENDERER));
    return name != nullptr ? name : "";
}

int windowalphabits() {
    GLint bits = 0;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_BACK_LEFT,
                                          GL_FRAMEBUFFER_ATTACHMENT_ALPHA_SIZE, &bits);
    return bits;
}

std::string glslforplatform(const char *src) {
    return src;
}

void enablemultisampling() {
    glEnable(GL_MULTISAMPLE);
}

} // namespace app::display
