#include "app/scene/windowfit.h"

#include <algorithm>
#include <cmath>

namespace app {

Extent fitdrawingarea(Extent wanted, Extent workarea, Extent frame) {
    const int roomx = workarea.width - std::max(frame.width, 0);
    const int roomy = workarea.height - std::max(frame.height, 0);
    if (wanted.width <= 0 || wanted.height <= 0 || roomx <= 0 || roomy <= 0) {
        return wanted;
    }
    if (wanted.width <= roomx && wanted.height <= roomy) {
        return wanted;
    }
    const double scale = std::min(static_cast<double>(roomx) / wanted.width,
                                  static_cast<double>(roomy) / wanted.height);
    return {std::max(1, static_cast<int>(std::floor(wanted.width * scale))),
            std::max(1, static_cast<int>(std::floor(wanted.height * scale)))};
}

} // namespace app
