#include "app/sound/synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace app {

namespace {

constexpr double twopi = 2.0 * std::numbers::pi;

// Half a cosine from 0 at x = 0 to 1 at x = 1.
double rise(double x) {
    return x <= 0.0 ? 0.0 : x >= 1.0 ? 1.0 : 0.5 - 0.5 * std::cos(std::numbers::pi * x);
}

// `value` moved towards `target` by at most `step`.
double approach(double value, double target, double step) {
    return value < target ? std::min(target, value + step) : std::max(target, value - step);
}

} // namespace

double motionpitch(double speed) {
    if (!std::isfinite(speed) || speed <= 0.0) {
        return 110.0;
    }
    return std::clamp(220.0 * speed / motionreference, 110.0, 880.0);
}

double previewpitch(double period) {
    if (!std::isfinite(period) || period <= 0.0) {
        return 82.5;
    }
    return std::clamp(440.0 * std::pow(previewreference / period, 2.0 / 3.0), 110.0, 1760.0);
}

Synth::Synth(double rate) : rate_(std::isfinite(rate) && rate >= 8000.0 ? rate : soundrate) {}

void Synth::start(const Tone &t, double extradelay) {
    if (t.seconds <= 0.0 || t.level <= 0.0) {
        return; // a tone of no length or level: nothing to play
    }
    for (Voice &v : voices_) {
        if (!v.on) {
            v = {t, true, 0.0, -static_cast<long long>((t.delay + extradelay) * rate_ + 0.5)};
            return;
        }
    }
}

void Synth::follow(const SoundCues &cues) {
    const SoundCues before = last_;
    const bool first = !seen_;
    last_ = cues;
    seen_ = true;
    const double volume = std::clamp(std::isfinite(cues.volume) ? cues.volume : 0.0, 0.0, 1.0);
    // Loudness grows about as the square of the amplitude sounds.
    mastertarget_ = cues.on ? volume * volume : 0.0;
    motiontarget_ = cues.on && cues.running ? motionlevel : 0.0;
    motionpitchtarget_ = motionpitch(cues.speed);
    if (motionpitch_ == 0.0) {
        motionpitch_ = motionpitchtarget_;
    }
    if (first || !cues.on) {
        return;
    }
    if (cues.kicks > before.kicks && cues.lastkick >= 0 &&
        static_cast<std::size_t>(cues.lastkick) < kicktones.size()) {
        for (const Tone &t : kicktones[static_cast<std::size_t>(cues.lastkick)]) {
            start(t);
        }
    }
    for (std::size_t e = 0; e < soundeventcount; ++e) {
        if (cues.events[e] > before.events[e]) {
            for (const Tone &t : eventtones[e]) {
                start(t);
            }
        }
    }
    if (cues.periapses > before.periapses) {
        start(periapsistick);
    }
    if (cues.apoapses > before.apoapses) {
        start(apoapsistick);
    }
    if (cues.previewplays > before.previewplays) {
        std::array<double, 4> pitches{};
        for (std::size_t i = 0; i < pitches.size(); ++i) {
            pitches[i] = previewpitch(cues.previewperiods[i]);
        }
        for (std::size_t i = 1; i < pitches.size(); ++i) { // in order, lowest first
            for (std::size_t j = i; j > 0 && pitches[j] < pitches[j - 1]; --j) {
                std::swap(pitches[j], pitches[j - 1]);
            }
        }
        for (std::size_t i = 0; i < pitches.size(); ++i) {
            start({pitches[i], pitches[i], previewtone, 0.0, previewlevel, 0.01, 0.1},
                  static_cast<double>(i) * previewspacing);
        }
    }
}

float Synth::voicesample(Voice &v) const {
    const Tone &t = v.tone;
    const double time = static_cast<double>(v.at) / rate_;
    const double x = std::clamp(time / t.seconds, 0.0, 1.0);
    const double f = t.from * std::pow(t.to / t.from, x); // an even glide in pitch
    const double envelope = rise(time / t.attack) * rise((t.seconds - time) / t.release);
    const float sample = static_cast<float>(t.level * envelope * std::sin(v.phase));
    v.phase += twopi * f / rate_;
    v.phase -= v.phase >= twopi ? twopi : 0.0;
    if (++v.at >= static_cast<long long>(t.seconds * rate_)) {
        v.on = false;
    }
    return sample;
}

void Synth::render(float *out, std::size_t n) {
    const double levelstep = 1.0 / (levelramp * rate_);
    const double pitchkeep = std::exp(-1.0 / (pitchlag * rate_));
    for (std::size_t i = 0; i < n; ++i) {
        master_ = approach(master_, mastertarget_, levelstep);
        motion_ = approach(motion_, motiontarget_, motionlevel * levelstep);
        motionpitch_ = motionpitchtarget_ + (motionpitch_ - motionpitchtarget_) * pitchkeep;
        double sample = 0.0;
        if (motion_ > 0.0) {
            sample += motion_ * std::sin(motionphase_);
            motionphase_ += twopi * motionpitch_ / rate_;
            motionphase_ -= motionphase_ >= twopi ? twopi : 0.0;
        }
        for (Voice &v : voices_) {
            if (v.on && v.at < 0) {
                ++v.at;
            } else if (v.on) {
                sample += voicesample(v);
            }
        }
        out[i] = static_cast<float>(std::clamp(master_ * sample, -1.0, 1.0));
    }
}

} // namespace app
