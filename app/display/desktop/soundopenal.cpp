// The sound on Linux: OpenAL (OpenAL Soft) plays the synthesiser's samples
// from a short queue of buffers, refilled once a frame.
#include "app/display/sound.h"

#include "app/sound/synth.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace app::display {

namespace {

// Four buffers of 1024 samples: 85 ms queued at 48 kHz, enough to cover a
// late frame.
constexpr int buffercount = 4;
constexpr std::size_t buffersamples = 1024;

struct Device {
    ALCdevice *device = nullptr;
    ALCcontext *context = nullptr;
    ALuint source = 0;
    std::array<ALuint, buffercount> buffers{};
    Synth synth{soundrate};
    std::vector<float> samples = std::vector<float>(buffersamples);
    std::vector<ALshort> pcm = std::vector<ALshort>(buffersamples);

    // Closed at exit, as OpenAL asks (the wave file's header is finished).
    ~Device() {
        if (source != 0) {
            alSourceStop(source);
            alDeleteSources(1, &source);
            alDeleteBuffers(buffercount, buffers.data());
        }
        if (context != nullptr) {
            alcMakeContextCurrent(nullptr);
            alcDestroyContext(context);
        }
        if (device != nullptr) {
            alcCloseDevice(device);
        }
    }
};
Device sound;

void fill(ALuint buffer) {
    sound.synth.render(sound.samples.data(), sound.samples.size());
    std::transform(sound.samples.begin(), sound.samples.end(), sound.pcm.begin(), [](float s) {
        return static_cast<ALshort>(std::lround(std::clamp(s, -1.0F, 1.0F) * 32767.0F));
    });
    alBufferData(buffer, AL_FORMAT_MONO16, sound.pcm.data(),
                 static_cast<ALsizei>(sound.pcm.size() * sizeof(ALshort)),
                 static_cast<ALsizei>(soundrate));
}

bool open() {
    sound.device = alcOpenDevice(nullptr);
    if (sound.device == nullptr) {
        return false;
    }
    sound.context = alcCreateContext(sound.device, nullptr);
    if (sound.context == nullptr || alcMakeContextCurrent(sound.context) == ALC_FALSE) {
        if (sound.context != nullptr) {
            alcDestroyContext(sound.context);
        }
        alcCloseDevice(sound.device);
        sound.context = nullptr;
        sound.device = nullptr;
        return false;
    }
    alGenSources(1, &sound.source);
    alGenBuffers(buffercount, sound.buffers.data());
    if (alGetError() != AL_NO_ERROR) {
        sound.source = 0;
        return false;
    }
    for (const ALuint b : sound.buffers) {
        fill(b);
    }
    alSourceQueueBuffers(sound.source, buffercount, sound.buffers.data());
    alSourcePlay(sound.source);
    if (alGetError() != AL_NO_ERROR) {
        sound.source = 0;
        return false;
    }
    return true;
}

} // namespace

void playsound(const SoundCues &cues) {
    if (!deviceopen(cues, open)) {
        return;
    }
    sound.synth.follow(cues);
    ALint processed = 0;
    alGetSourcei(sound.source, AL_BUFFERS_PROCESSED, &processed);
    for (; processed > 0; --processed) {
        ALuint b = 0;
        alSourceUnqueueBuffers(sound.source, 1, &b);
        fill(b);
        alSourceQueueBuffers(sound.source, 1, &b);
    }
    ALint state = 0;
    alGetSourcei(sound.source, AL_SOURCE_STATE, &state);
    if (state != AL_PLAYING) {
        alSourcePlay(sound.source); // it ran dry: a frame came late
    }
}

} // namespace app::display
