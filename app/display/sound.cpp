// What every platform's sound shares: the device opened only once sound
// is first asked for, and one word when there is none.
#include "app/display/sound.h"

#include "app/scene/sound.h"

#include <cstdio>

namespace app::display {

bool deviceopen(const SoundCues &cues, bool (*open)()) {
    static bool tried = false, opened = false;
    if (!tried) {
        if (!cues.on) {
            return false; // the device stays closed until sound is asked for
        }
        tried = true;
        opened = open();
        if (!opened) {
            reportnosound();
        }
    }
    return opened;
}

void reportnosound() {
    if (!soundsettings.nodevice) {
        soundsettings.nodevice = true;
        std::fputs("orbital-kick: no sound device was found: the demo stays silent\n", stderr);
    }
}

} // namespace app::display
