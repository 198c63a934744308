// Plays the demo's sound (app/sound/synth.h) on this platform's device:
// OpenAL on Linux (desktop/soundopenal.cpp), waveOut on Windows
// (desktop/soundwaveout.cpp), Web Audio in the page (web/sound.cpp). Each
// only plays the synthesiser's samples.
#pragma once

#include "app/frame/soundcues.h"

namespace app::display {

// Follows a frame's cues, once a frame. The device is opened only when
// sound is first switched on; without one the demo says so once (on
// stderr, and in the panel through soundsettings.nodevice) and stays
// silent.
void playsound(const SoundCues &cues);

// For a platform's playsound: whether its device is open for these cues,
// `open` (which opens it and says whether it could) called the first time
// sound is on; without a device, said once (reportnosound).
bool deviceopen(const SoundCues &cues, bool (*open)());

// Says that there is no sound device, once.
void reportnosound();

} // namespace app::display
