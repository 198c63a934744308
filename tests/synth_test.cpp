// The synthesiser's samples for a table of cues: the motion's pitch from
// the speed, the sounds of kicks, ticks and events, no click at any start
// or stop, and silence wherever sound is not wanted.
#include "app/sound/synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <vector>

using namespace app;

namespace {

constexpr double rate = 48000.0;

std::vector<float> render(Synth &s, double seconds) {
    std::vector<float> out(static_cast<std::size_t>(seconds * rate));
    // In blocks, as a device asks for them.
    for (std::size_t at = 0; at < out.size(); at += 480) {
        s.render(out.data() + at, std::min<std::size_t>(480, out.size() - at));
    }
    return out;
}

// Sound on at full volume, time running, at the start orbit's speed.
SoundCues playing() {
    SoundCues c;
    c.on = true;
    c.volume = 1.0;
    c.running = true;
    c.speed = motionreference;
    return c;
}

// 0.8 s of the sound `cue` makes alone: time paused, so the motion's tone
// is silent, and the volume's own ramp already done.
std::vector<float> cued(void (*cue)(SoundCues &)) {
    Synth s(rate);
    SoundCues cues = playing();
    cues.running = false;
    s.follow(cues);
    render(s, 0.05);
    cue(cues);
    s.follow(cues);
    return render(s, 0.8);
}

// The frequency of a steady tone, from its rising zero crossings,
// interpolated between samples.
double frequency(const std::vector<float> &x, std::size_t from) {
    double first = -1.0, last = -1.0;
    int crossings = 0;
    for (std::size_t i = from + 1; i < x.size(); ++i) {
        if (x[i - 1] < 0.0F && x[i] >= 0.0F) {
            const double t = static_cast<double>(i - 1) + x[i - 1] / (x[i - 1] - x[i]);
            if (first < 0.0) {
                first = t;
            } else {
                ++crossings;
            }
            last = t;
        }
    }
    return crossings > 0 ? crossings * rate / (last - first) : 0.0;
}

double largestjump(const std::vector<float> &x) {
    double jump = std::abs(x.front());
    for (std::size_t i = 1; i < x.size(); ++i) {
        jump = std::max(jump, static_cast<double>(std::abs(x[i] - x[i - 1])));
    }
    return jump;
}

double loudest(const std::vector<float> &x) {
    double peak = 0.0;
    for (const float s : x) {
        peak = std::max(peak, static_cast<double>(std::abs(s)));
    }
    return peak;
}

} // namespace

// The motion's tone: its pitch in proportion to the speed, 220 Hz at the
// start orbit's, within 1 %, and held within its range.
TEST(Synth, TheMotionsPitchFollowsTheSpeed) {
    const struct {
        double speed, hz;
    } cases[] = {
        {10.0, 220.0}, {12.0, 264.0}, {5.0, 110.0},   {7.5, 165.0}, {20.0, 440.0},
        {30.0, 660.0}, {2.0, 110.0},  {100.0, 880.0}, {0.0, 110.0}, {NAN, 110.0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.speed);
        EXPECT_NEAR(motionpitch(c.speed), c.hz, 1e-9);
        Synth s(rate);
        SoundCues cues = playing();
        cues.speed = c.speed;
        s.follow(cues);
        const std::vector<float> out = render(s, 0.5);
        EXPECT_NEAR(frequency(out, out.size() / 2), c.hz, c.hz * 0.01);
    }
}

// A change of speed glides the pitch there within a few frames.
TEST(Synth, ThePitchGlidesToANewSpeed) {
    Synth s(rate);
    SoundCues cues = playing();
    s.follow(cues);
    render(s, 0.2);
    cues.speed = 15.0; // towards periapsis
    s.follow(cues);
    const std::vector<float> out = render(s, 0.3);
    EXPECT_NEAR(frequency(out, out.size() / 2), 330.0, 3.3);
}

// What each cue sounds like: each kick, tick and event at its own pitches,
// over what the motion's tone plays (paused, so it is silent).
TEST(Synth, EachCueSoundsAtItsPitch) {
    struct Case {
        const char *what;
        void (*cue)(SoundCues &);
        double early, late; // Hz, within 8 %, over the first and the last eighth
    };
    const Case cases[] = {
        {"prograde", [](SoundCues &c) { c.kicks += 1, c.lastkick = 0; }, 440.0, 660.0},
        {"retrograde", [](SoundCues &c) { c.kicks += 1, c.lastkick = 1; }, 660.0, 440.0},
        {"inward", [](SoundCues &c) { c.kicks += 1, c.lastkick = 2; }, 294.0, 294.0},
        {"outward", [](SoundCues &c) { c.kicks += 1, c.lastkick = 3; }, 988.0, 988.0},
        {"periapsis", [](SoundCues &c) { c.periapses += 1; }, 1760.0, 1760.0},
        {"apoapsis", [](SoundCues &c) { c.apoapses += 1; }, 1320.0, 1320.0},
        {"reset", [](SoundCues &c) { c.events[0] += 1; }, 523.0, 392.0},
        {"escape", [](SoundCues &c) { c.events[2] += 1; }, 440.0, 1320.0},
        {"goal", [](SoundCues &c) { c.events[3] += 1; }, 523.0, 784.0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The sound's own length: a tick is 30 ms, the longest 0.7 s.
        const std::vector<float> out = cued(c.cue);
        std::size_t end = out.size();
        while (end > 0 && std::abs(out[end - 1]) < 1e-6F) {
            --end;
        }
        ASSERT_GT(end, 0U) << "no sound";
        // Its pitch over its first and its last eighth.
        const std::vector<float> first(out.begin(), out.begin() + static_cast<long>(end / 8));
        const std::vector<float> last(out.begin() + static_cast<long>(end - end / 8),
                                      out.begin() + static_cast<long>(end));
        EXPECT_NEAR(frequency(first, 0), c.early, c.early * 0.08);
        EXPECT_NEAR(frequency(last, 0), c.late, c.late * 0.08);
    }
}

// Each cue sounds its listed tones (docs/sound.md) and nothing else, at
// its documented level: over windows of 40 ms, the spectrum from 40 to
// 2400 Hz lies within the bands of the tones sounding then (a glide's
// span, widened by the window's resolution), and no window is louder than
// the tones sounding in it together; the cue as loud as its loudest.
// Everything here is the docs' table, not the synthesiser's.
TEST(Synth, EachCueSoundsOnlyItsListedTonesAtTheirLevels) {
    struct Part {
        double from, to; // Hz, an even glide in pitch from one to the other
        double start, seconds, level;
    };
    struct Case {
        const char *what;
        void (*cue)(SoundCues &);
        std::vector<Part> parts;
    };
    const Case cases[] = {
        {"prograde",
         [](SoundCues &c) { c.kicks += 1, c.lastkick = 0; },
         {{440, 660, 0, 0.18, 0.25}}},
        {"retrograde",
         [](SoundCues &c) { c.kicks += 1, c.lastkick = 1; },
         {{660, 440, 0, 0.18, 0.25}}},
        {"inward",
         [](SoundCues &c) { c.kicks += 1, c.lastkick = 2; },
         {{294, 294, 0, 0.07, 0.25}, {294, 294, 0.1, 0.07, 0.25}}},
        {"outward",
         [](SoundCues &c) { c.kicks += 1, c.lastkick = 3; },
         {{988, 988, 0, 0.07, 0.2}, {988, 988, 0.1, 0.07, 0.2}}},
        {"periapsis", [](SoundCues &c) { c.periapses += 1; }, {{1760, 1760, 0, 0.03, 0.06}}},
        {"apoapsis", [](SoundCues &c) { c.apoapses += 1; }, {{1320, 1320, 0, 0.03, 0.06}}},
        {"reset",
         [](SoundCues &c) { c.events[0] += 1; },
         {{523, 523, 0, 0.1, 0.2}, {392, 392, 0.11, 0.14, 0.2}}},
        {"collision", [](SoundCues &c) { c.events[1] += 1; }, {{150, 60, 0, 0.45, 0.3}}},
        {"escape", [](SoundCues &c) { c.events[2] += 1; }, {{440, 1320, 0, 0.7, 0.15}}},
        {"goal",
         [](SoundCues &c) { c.events[3] += 1; },
         {{523, 523, 0, 0.16, 0.15}, {659, 659, 0.1, 0.16, 0.15}, {784, 784, 0.2, 0.3, 0.15}}},
    };
    constexpr std::size_t window = 1920, hop = 960; // 40 ms, every 20 ms
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<float> out = cued(c.cue);
        double loudestpart = 0.0;
        for (const Part &p : c.parts) {
            loudestpart = std::max(loudestpart, p.level);
        }
        // As loud as its loudest tone (each window below: no louder).
        EXPECT_GE(loudest(out), loudestpart * 0.97);
        for (std::size_t at = 0; at + window <= out.size(); at += hop) {
            const double t0 = at / rate, t1 = (at + window) / rate;
            SCOPED_TRACE(t0);
            double allowed = 0.0; // the levels of the tones sounding in this window
            std::vector<std::pair<double, double>> bands;
            for (const Part &p : c.parts) {
                const double from = std::max(t0, p.start), to = std::min(t1, p.start + p.seconds);
                if (from >= to) {
                    continue;
                }
                const auto pitch = [&](double t) {
                    return p.from * std::pow(p.to / p.from, (t - p.start) / p.seconds);
                };
                // Widened by what a window hears of a tone sounding in it
                // for `to - from` seconds: 50 Hz for the whole window.
                const double widen = 50.0 + 2.0 / (to - from);
                allowed += p.level;
                bands.emplace_back(std::min(pitch(from), pitch(to)) - widen,
                                   std::max(pitch(from), pitch(to)) + widen);
            }
            const std::vector<float> part(out.begin() + static_cast<long>(at),
                                          out.begin() + static_cast<long>(at + window));
            EXPECT_LE(loudest(part), allowed * 1.01 + 1e-6);
            // Power over a Hann window, inside and outside the bands.
            std::vector<double> windowed(window);
            for (std::size_t i = 0; i < window; ++i) {
                windowed[i] = part[i] * (0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * i / window));
            }
            double inside = 0.0, outside = 0.0;
            for (double hz = 40.0; hz <= 2400.0; hz += 10.0) {
                const std::complex<double> turn =
                    std::polar(1.0, 2.0 * std::numbers::pi * hz / rate);
                std::complex<double> phasor{1.0, 0.0}, sum{};
                for (const double x : windowed) {
                    sum += x * phasor;
                    phasor *= turn;
                }
                const bool listed = std::any_of(bands.begin(), bands.end(), [&](const auto &b) {
                    return hz >= b.first && hz <= b.second;
                });
                (listed ? inside : outside) += std::norm(sum);
            }
            if (inside + outside > 1e-6) {
                EXPECT_LT(outside / (inside + outside), 0.02)
                    << "sound outside the listed tones' bands";
            }
        }
    }
}

// The previews' four tones: one after another, from the lowest to the
// highest, whatever the kicks' order; the largest orbit lowest, an open
// one lowest of all.
TEST(Synth, ThePreviewsPlayFromTheLowestToTheHighest) {
    EXPECT_NEAR(previewpitch(previewreference), 440.0, 1e-9);
    EXPECT_NEAR(previewpitch(previewreference * 8.0), 110.0, 1e-9); // four times as large
    EXPECT_LT(previewpitch(0.0), previewpitch(1e9));

    Synth s(rate);
    SoundCues cues = playing();
    cues.running = false;
    s.follow(cues);
    cues.previewplays = 1;
    cues.previewperiods = {previewreference * 2.0, previewreference / 2.0, 0.0, previewreference};
    s.follow(cues);
    const std::vector<float> out = render(s, 4 * previewspacing);
    const std::vector<double> expected{previewpitch(0.0), previewpitch(previewreference * 2.0),
                                       previewpitch(previewreference),
                                       previewpitch(previewreference / 2.0)};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        const auto from = static_cast<std::size_t>((i * previewspacing + 0.05) * rate);
        const auto to = static_cast<std::size_t>((i * previewspacing + 0.15) * rate);
        const std::vector<float> tone(out.begin() + static_cast<long>(from),
                                      out.begin() + static_cast<long>(to));
        EXPECT_NEAR(frequency(tone, 0), expected[i], expected[i] * 0.01);
    }
}

// No click: from every start to every stop the samples move by no more
// than a sine at the highest pitch sounding does at its peak level.
TEST(Synth, NothingClicks) {
    struct Case {
        const char *what;
        void (*change)(SoundCues &);
    };
    const Case cases[] = {
        {"sound on", [](SoundCues &c) { c.on = true; }},
        {"sound off", [](SoundCues &c) { c.on = false; }},
        {"pause", [](SoundCues &c) { c.running = false; }},
        {"volume to 0", [](SoundCues &c) { c.volume = 0.0; }},
        {"outward kick", [](SoundCues &c) { c.kicks += 1, c.lastkick = 3; }},
        {"periapsis", [](SoundCues &c) { c.periapses += 1; }},
        {"collision", [](SoundCues &c) { c.events[1] += 1, c.running = false; }},
        {"a jump in speed", [](SoundCues &c) { c.speed *= 3.0; }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Synth s(rate);
        SoundCues cues = playing();
        cues.on = std::string_view(c.what) != "sound on";
        s.follow(cues);
        // Not a whole number of the tone's periods: the change comes mid-wave.
        std::vector<float> out = render(s, 0.1037);
        c.change(cues);
        s.follow(cues);
        const std::vector<float> after = render(s, 0.8);
        out.insert(out.end(), after.begin(), after.end());
        // The ticks' 1760 Hz at their level, or the motion's tone and a
        // kick together at their highest.
        const double bound = 2.0 * std::numbers::pi / rate *
                             std::max(1760.0 * periapsistick.level,
                                      880.0 * motionlevel + 988.0 * kicktones[3][0].level);
        EXPECT_LE(largestjump(out), bound);
        if (!cues.on || !cues.running || cues.volume == 0.0) {
            EXPECT_EQ(out.back(), 0.0F); // every sound has ended, on a ramp
        }
    }
}

// Every sound starts and stops on a ramp: over its first and its last
// half millisecond it stays below a fifth of its peak.
TEST(Synth, EverySoundRisesAndFallsAway) {
    struct Case {
        const char *what;
        void (*cue)(SoundCues &);
    };
    const Case cases[] = {
        {"prograde", [](SoundCues &c) { c.kicks += 1, c.lastkick = 0; }},
        {"inward", [](SoundCues &c) { c.kicks += 1, c.lastkick = 2; }},
        {"outward", [](SoundCues &c) { c.kicks += 1, c.lastkick = 3; }},
        {"periapsis", [](SoundCues &c) { c.periapses += 1; }},
        {"collision", [](SoundCues &c) { c.events[1] += 1; }},
        {"goal", [](SoundCues &c) { c.events[3] += 1; }},
    };
    const auto edge = static_cast<std::size_t>(0.0005 * rate);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<float> out = cued(c.cue);
        std::size_t first = 0, last = out.size();
        while (first < out.size() && out[first] == 0.0F) {
            ++first;
        }
        while (last > first && out[last - 1] == 0.0F) {
            --last;
        }
        ASSERT_GT(last, first + 2 * edge) << "no sound";
        const double peak = loudest(out);
        EXPECT_LT(loudest({out.begin() + static_cast<long>(first),
                           out.begin() + static_cast<long>(first + edge)}),
                  0.2 * peak);
        EXPECT_LT(loudest({out.begin() + static_cast<long>(last - edge),
                           out.begin() + static_cast<long>(last)}),
                  0.2 * peak);
    }
}

// Silence: sound off, paused, at volume 0, or before the first cues
// (the counts at start-up are no events); and events while sound is off
// are not kept for later.
TEST(Synth, SilentUnlessAskedFor) {
    struct Case {
        const char *what;
        bool on, running;
        double volume;
    };
    const Case cases[] = {
        {"sound off", false, true, 1.0},
        {"paused", true, false, 1.0},
        {"volume 0", true, true, 0.0},
        {"volume below 0", true, true, -1.0},
        {"volume not a number", true, true, NAN},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Synth s(rate);
        SoundCues cues;
        cues.on = c.on;
        cues.running = c.running;
        cues.volume = c.volume;
        cues.speed = motionreference;
        cues.kicks = 5; // counts from before: no sound
        cues.lastkick = 0;
        cues.events = {2, 1, 1, 0};
        s.follow(cues);
        EXPECT_EQ(loudest(render(s, 0.3)), 0.0);
        if (!c.on) {
            cues.kicks += 1;
            s.follow(cues);
            cues.on = true;
            cues.running = false;
            s.follow(cues); // switched on after the kick
            EXPECT_EQ(loudest(render(s, 0.3)), 0.0);
        }
    }
    // The volume scales every sound (as its square).
    Synth half(rate), full(rate);
    SoundCues cues = playing();
    full.follow(cues);
    cues.volume = 0.5;
    half.follow(cues);
    EXPECT_NEAR(loudest(render(half, 0.2)) / loudest(render(full, 0.2)), 0.25, 0.01);
}
