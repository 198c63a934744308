// What every platform's sound says when there is no device to play on.
#include "app/display/sound.h"

#include "app/scene/sound.h"

#include <cstdio>

namespace app::display {

void reportnosound() {
    if (!soundsettings.nodevice) {
        soundsettings.nodevice = true;
        std::fputs("orbital-kick: no sound device was found: the demo stays silent\n", stderr);
    }
}

} // namespace app::display
