// What the learner chose for the sound beyond the Sound view (views.h):
// its volume, and the requests to hear the previews; and whether this
// machine has somewhere to play it.
#pragma once

#include <cstdint>

namespace app {

struct SoundSettings {
    int volume = 50; // per cent, 0 to 100
    std::uint64_t previewplays = 0;
    // No sound device was found: the demo stays silent and says so.
    bool nodevice = false;
};

inline constexpr int volumestep = 10; // per cent, one press of Softer or Louder

inline SoundSettings soundsettings;

// The volume `steps` presses up (down if negative), within 0 to 100 %.
inline void stepvolume(int steps) {
    const int v = soundsettings.volume + steps * volumestep;
    soundsettings.volume = v < 0 ? 0 : v > 100 ? 100 : v;
}

} // namespace app
