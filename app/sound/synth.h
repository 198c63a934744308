// The sound of the demo, made from what a frame shows (soundcues.h): a
// soft tone whose pitch follows the test body's speed, a faint tick at each
// apsis, a short sound for each kind of kick and for a reset, the
// collision, an escape and a goal reached, and the four previews' orbits
// as four tones from the lowest to the highest. Pure and headless: it
// writes mono samples; the platforms only play them (app/display/).
// Every sound starts and stops on a ramp, so nothing clicks.
#pragma once

#include "app/frame/soundcues.h"

#include <array>
#include <cstddef>
#include <initializer_list>

namespace app {

inline constexpr double soundrate = 48000.0; // samples a second, unless the device wants another

// The motion's tone: 220 Hz at the start orbit's speed (10), in proportion
// to the speed (an octave up for twice as fast), within 110 to 880 Hz.
inline constexpr double motionreference = 10.0;
double motionpitch(double speed);

// A preview's tone: 440 Hz for the start orbit's period, lower for a longer
// period as (start period / period)^(2/3), which is in proportion to
// 1 / semi-major axis: the largest orbit sounds lowest. Within 110 to
// 1760 Hz; an orbit that escapes (period 0 here) at 82.5 Hz, below them all.
inline constexpr double previewreference = 6.28287; // the start orbit's period
double previewpitch(double period);

// One tone: a sine gliding from `from` to `to` Hz over `seconds`, starting
// `delay` seconds after its cue, at peak `level` (of full scale, before the
// volume), rising over `attack` seconds and falling away over the last
// `release`, both on half a cosine. A tone left at its defaults is silent.
struct Tone {
    double from = 0.0, to = 0.0;
    double seconds = 0.0;
    double delay = 0.0;
    double level = 0.0;
    double attack = 0.005, release = 0.05;
};

// A table's sound given more tones than it holds stops the build here.
void moretonesthanatableholds();

// A sound of one to three tones: only the tones given are kept, so a
// sound with fewer has no empty place that could sound.
class Tones {
  public:
    constexpr Tones(std::initializer_list<Tone> tones) {
        if (tones.size() > capacity) {
            moretonesthanatableholds(); // not constexpr: a table's error at compile time
        }
        for (const Tone &t : tones) {
            if (count_ < capacity) {
                tones_[count_++] = t;
            }
        }
    }
    constexpr const Tone &operator[](std::size_t i) const { return tones_[i]; }
    constexpr const Tone *begin() const { return tones_.data(); }
    constexpr const Tone *end() const { return tones_.data() + count_; }
    constexpr std::size_t size() const { return count_; }
    static constexpr std::size_t capacity = 3;

  private:
    std::array<Tone, capacity> tones_{};
    std::size_t count_ = 0;
};

// What each kick sounds like, in the kicks' table's order (keys.h): up
// rises, down falls, inward two low pips, outward two high ones.
inline constexpr std::array<Tones, 4> kicktones{{
    {{440.0, 660.0, 0.18, 0.0, 0.25, 0.005, 0.08}},
    {{660.0, 440.0, 0.18, 0.0, 0.25, 0.005, 0.08}},
    {{294.0, 294.0, 0.07, 0.0, 0.25, 0.005, 0.03}, {294.0, 294.0, 0.07, 0.1, 0.25, 0.005, 0.03}},
    {{988.0, 988.0, 0.07, 0.0, 0.2, 0.005, 0.03}, {988.0, 988.0, 0.07, 0.1, 0.2, 0.005, 0.03}},
}};

// The ticks at periapsis (higher) and apoapsis, the same at every speed.
inline constexpr Tone periapsistick{1760.0, 1760.0, 0.03, 0.0, 0.06, 0.003, 0.02};
inline constexpr Tone apoapsistick{1320.0, 1320.0, 0.03, 0.0, 0.06, 0.003, 0.02};

// The events' sounds, by SoundEvent: a reset two notes down to the start,
// the collision a low thud, an escape a long glide away upwards, a goal a
// rising major chord.
inline constexpr std::array<Tones, soundeventcount> eventtones{{
    {{523.0, 523.0, 0.1, 0.0, 0.2, 0.005, 0.04}, {392.0, 392.0, 0.14, 0.11, 0.2, 0.005, 0.08}},
    {{150.0, 60.0, 0.45, 0.0, 0.3, 0.005, 0.35}},
    {{440.0, 1320.0, 0.7, 0.0, 0.15, 0.02, 0.4}},
    {{523.0, 523.0, 0.16, 0.0, 0.15, 0.005, 0.08},
     {659.0, 659.0, 0.16, 0.1, 0.15, 0.005, 0.08},
     {784.0, 784.0, 0.3, 0.2, 0.15, 0.005, 0.2}},
}};

// The previews' tones: each this long, one after another at this spacing.
inline constexpr double previewtone = 0.22, previewspacing = 0.3, previewlevel = 0.2;

// The motion's tone at this level, and how fast levels and pitch follow.
inline constexpr double motionlevel = 0.12;
inline constexpr double levelramp = 0.01; // seconds from silence to full, or back
inline constexpr double pitchlag = 0.02;  // seconds, the pitch's time constant

class Synth {
  public:
    explicit Synth(double rate = soundrate);

    // Takes a frame's cues: the sounds of what happened since the last
    // call start at the next sample written. The first call only notes
    // the counts. While sound is off nothing starts.
    void follow(const SoundCues &cues);

    // Writes the next `n` samples, from -1 to 1.
    void render(float *out, std::size_t n);

    double rate() const { return rate_; }

    // The most sounds at once; a sound cued beyond them is left out.
    static constexpr std::size_t voicecount = 12;

  private:
    struct Voice {
        Tone tone;
        bool on = false;
        double phase = 0.0;
        long long at = 0; // samples since its cue; negative before it starts
    };
    void start(const Tone &t, double extradelay = 0.0);
    float voicesample(Voice &v) const;

    double rate_;
    bool seen_ = false;
    SoundCues last_;
    std::array<Voice, voicecount> voices_{};
    double master_ = 0.0, mastertarget_ = 0.0;
    double motion_ = 0.0, motiontarget_ = 0.0;
    double motionphase_ = 0.0, motionpitch_ = 0.0, motionpitchtarget_ = 220.0;
};

} // namespace app
