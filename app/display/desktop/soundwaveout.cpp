// The sound on Windows: waveOut (winmm, part of every Windows) plays the
// synthesiser's samples from a short ring of headers, refilled once a frame.
#include "app/display/sound.h"

#include "app/sound/synth.h"

#include <windows.h>
// mmsystem.h after windows.h
#include <mmsystem.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace app::display {

namespace {

// Four blocks of 1024 samples: 85 ms queued at 48 kHz.
constexpr std::size_t blockcount = 4;
constexpr std::size_t blocksamples = 1024;

struct Device {
    HWAVEOUT out = nullptr;
    std::array<WAVEHDR, blockcount> headers{};
    std::array<std::vector<short>, blockcount> blocks;
    std::size_t next = 0; // the block that plays out first
    Synth synth{soundrate};
    std::vector<float> samples = std::vector<float>(blocksamples);
};
Device sound;

bool queue(std::size_t i) {
    sound.synth.render(sound.samples.data(), sound.samples.size());
    std::vector<short> &block = sound.blocks[i];
    std::transform(sound.samples.begin(), sound.samples.end(), block.begin(), [](float s) {
        return static_cast<short>(std::lround(std::clamp(s, -1.0F, 1.0F) * 32767.0F));
    });
    WAVEHDR &h = sound.headers[i];
    if (h.dwFlags & WHDR_PREPARED) {
        waveOutUnprepareHeader(sound.out, &h, sizeof h);
    }
    h = WAVEHDR{};
    h.lpData = reinterpret_cast<LPSTR>(block.data());
    h.dwBufferLength = static_cast<DWORD>(block.size() * sizeof(short));
    return waveOutPrepareHeader(sound.out, &h, sizeof h) == MMSYSERR_NOERROR &&
           waveOutWrite(sound.out, &h, sizeof h) == MMSYSERR_NOERROR;
}

bool open() {
    WAVEFORMATEX format{};
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = 1;
    format.nSamplesPerSec = static_cast<DWORD>(soundrate);
    format.wBitsPerSample = 16;
    format.nBlockAlign = 2;
    format.nAvgBytesPerSec = format.nSamplesPerSec * format.nBlockAlign;
    if (waveOutOpen(&sound.out, WAVE_MAPPER, &format, 0, 0, CALLBACK_NULL) != MMSYSERR_NOERROR) {
        sound.out = nullptr;
        return false;
    }
    for (std::size_t i = 0; i < blockcount; ++i) {
        sound.blocks[i].resize(blocksamples);
        if (!queue(i)) {
            waveOutReset(sound.out);
            waveOutClose(sound.out);
            sound.out = nullptr;
            return false;
        }
    }
    return true;
}

} // namespace

void playsound(const SoundCues &cues) {
    if (!deviceopen(cues, open)) {
        return;
    }
    sound.synth.follow(cues);
    // The blocks played out, in the order they were queued.
    while (sound.headers[sound.next].dwFlags & WHDR_DONE) {
        queue(sound.next);
        sound.next = (sound.next + 1) % blockcount;
    }
}

} // namespace app::display
