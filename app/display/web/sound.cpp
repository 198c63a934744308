// The sound in the page: Web Audio plays the synthesiser's samples. An
// audio worklet plays them on the audio thread from a ring of samples that
// the main thread makes ahead, once a frame: a busy main thread (a long
// frame, a collection) no longer makes the sound drop out. Nothing is made
// before the learner's first input (the browsers' rule for sound, and the
// demo's: no sound until asked for) and sound is wanted; while the tab is
// hidden the audio context is suspended. A browser without audio worklets
// gets the samples pulled by a script processor node on the main thread,
// which drops out while it is busy.
#include "app/display/sound.h"

#include "app/display/probe.h"
#include "app/sound/synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <emscripten.h>

namespace app::display {

namespace {

// Each frame, a frame's cues take effect this far ahead of the sample the
// worklet plays now (covering the audio thread's bursts of blocks: a
// kick's sound within 50 ms of its key, docs/performance.md), 5 ms further
// for each frame whose samples came after their time (an audio thread that
// plays its blocks in longer bursts), up to the most; and the samples that
// follow, as they would sound if no other cue came, run on this far:
// enough to play through a main thread busy for longer than a frame.
// Should it be busy for longer still, their last milliseconds fall away
// rather than stop on a click.
constexpr double lead = 0.02, leadstep = 0.005, leadmost = 0.04; // seconds
constexpr double horizon = 0.25, fadeaway = 0.005;               // seconds

Synth synth;          // made afresh with the audio context, at its rate
bool made = false;    // the node that plays the samples is made
bool worklet = false; // fed ahead to an audio worklet (else pulled by a script processor)
double written = 0;   // the context's frame the synthesiser has reached (worklet only)
std::array<float, 32768> block{};
SoundCues last; // the last frame's, for a synthesiser made between frames

// clang-format off
// Module.sound: whether sound is wanted and whether the learner has given
// any input yet; the audio context, the node that plays the samples and
// the output node after it (which the page's tests tap), made at the first
// input while sound is wanted; how many batches of samples came too late
// (which lengthens the lead); and, only while the page's tests ask for
// it (`probe`, probe.h), their record (published in
// window.orbitalkick.sound, pagetests.cpp): which way the
// samples go (`worklet` or `scriptprocessor`), the blocks of 128 samples
// played and how many of them ran dry (`underruns`: silence where samples
// were due), how far ahead of what was playing each frame's samples began
// (`ahead`, the last, and `aheadmost`, in ms) and how many came too late.
EM_JS(void, soundpage, (int probe), {
    var s = Module['sound'] = { wanted: false, probe: !!probe, input: false, context: null, output: null, node: null,
                                pool: [], record: { path: null, blocks: 0, underruns: 0, late: 0,
                                                    ahead: 0, aheadmost: 0 } };
    // The audio thread's side: a ring of samples at the context's frames;
    // a batch from the main thread replaces those from its first frame on.
    // Each block plays from the ring; past the last sample given it plays
    // silence and counts an underrun, and rises again over 5 ms.
    var worklet = function () {
        class OrbitalKickSound extends AudioWorkletProcessor {
            constructor(options) {
                super();
                this.counting = !!(options && options.processorOptions && options.processorOptions.counting);
                var size = 1;
                while (size < 2 * sampleRate) size *= 2;
                this.ring = new Float32Array(size);
                this.mask = size - 1;
                this.end = -1; // the frame after the last sample given; -1 before any
                this.gain = 1;
                this.record = { blocks: 0, underruns: 0, late: 0, ahead: 0 };
                this.port.onmessage = (e) => {
                    var at = e.data.at, x = e.data.samples, now = currentFrame;
                    var r = this.record;
                    r.ahead = (at - now) / sampleRate;
                    if (at < now) r.late += 1;
                    for (var f = Math.max(now, this.end); f < at; ++f) this.ring[f & this.mask] = 0;
                    for (var i = Math.max(0, now - at); i < x.length; ++i) this.ring[(at + i) & this.mask] = x[i];
                    this.end = at + x.length;
                    this.port.postMessage({ samples: x, record: r }, [x.buffer]);
                };
            }
            process(inputs, outputs) {
                var out = outputs[0][0], now = currentFrame, rise = 1 / (0.005 * sampleRate);
                if (this.end < 0) return true; // not started: silence, not a dropout
                if (this.counting) this.record.blocks += 1;
                for (var i = 0; i < out.length; ++i) {
                    if (now + i >= this.end) {
                        out.fill(0, i);
                        if (this.counting) this.record.underruns += 1;
                        this.gain = 0;
                        break;
                    }
                    out[i] = this.ring[(now + i) & this.mask] * this.gain;
                    this.gain = Math.min(1, this.gain + rise);
                }
                return true;
            }
        }
        registerProcessor('orbitalkick-sound', OrbitalKickSound);
    };
    var noted = function (ahead) {
        if (!s.probe) return;
        var r = s.record;
        r.ahead = ahead * 1000;
        r.aheadmost = Math.max(r.aheadmost, r.ahead);
    };
    // The old way, where audio worklets are missing: the main thread fills
    // each block as the node asks; a block it was too busy to fill shows
    // as a gap in the blocks' times.
    var scriptprocessor = function () {
        var node = s.context.createScriptProcessor(512, 0, 1), next = -1;
        node.onaudioprocess = function (e) {
            var out = e.outputBuffer.getChannelData(0), rate = s.context.sampleRate;
            var at = Math.round(e.playbackTime * rate), r = s.record;
            if (s.probe) {
                if (next >= 0 && at > next) r.underruns += Math.round((at - next) / 128);
                r.blocks += out.length / 128;
            }
            next = at + out.length;
            noted(e.playbackTime - s.context.currentTime);
            var from = Module['_orbitalkick_rendersound'](out.length) >> 2;
            out.set(HEAPF32.subarray(from, from + out.length));
        };
        s.record.path = 'scriptprocessor';
        return node;
    };
    var connect = function (node, isworklet) {
        s.node = node;
        node.connect(s.output);
        Module['_orbitalkick_soundrate'](s.context.sampleRate, isworklet ? 1 : 0);
    };
    s.start = function () {
        if (!s.wanted || !s.input || document.hidden) return;
        if (!s.context) {
            var Context = window.AudioContext || window.webkitAudioContext;
            try {
                s.context = new Context();
                s.output = s.context.createGain();
                s.output.connect(s.context.destination);
            } catch (e) {
                s.context = null;
                Module['_orbitalkick_nosound']();
                return;
            }
            var fallback = function () {
                try {
                    connect(scriptprocessor(), false);
                } catch (e) {
                    Module['_orbitalkick_nosound']();
                }
            };
            // The worklet's source from the page itself: as a data: address
            // (a page opened from disk has no origin that a blob: address of
            // its own would load from), else as a blob: one.
            var load = function (addresses) {
                if (addresses.length === 0) return Promise.reject();
                return s.context.audioWorklet.addModule(addresses[0]).catch(function () {
                    return load(addresses.slice(1));
                });
            };
            if (s.context.audioWorklet && window.AudioWorkletNode) {
                var source = '(' + worklet.toString() + ')();';
                var addresses = ['data:text/javascript;charset=utf-8,' + encodeURIComponent(source)];
                try {
                    addresses.push(URL.createObjectURL(new Blob([source], { type: 'text/javascript' })));
                } catch (e) {}
                load(addresses).then(function () {
                    var node = new AudioWorkletNode(s.context, 'orbitalkick-sound',
                                                    { numberOfInputs: 0, outputChannelCount: [1],
                                                      processorOptions: { counting: s.probe } });
                    node.port.onmessage = function (e) {
                        if (s.pool.length < 4) s.pool.push(e.data.samples);
                        var r = e.data.record;
                        s.record.blocks = r.blocks;
                        s.record.underruns = r.underruns;
                        s.record.late = r.late;
                        noted(r.ahead);
                    };
                    s.record.path = 'worklet';
                    connect(node, true);
                }).catch(fallback);
            } else {
                fallback();
            }
        }
        if (s.context.state !== 'running') s.context.resume();
    };
    var input = function () { s.input = true; s.start(); };
    ['keydown', 'pointerdown', 'mousedown', 'touchend'].forEach(function (type) {
        window.addEventListener(type, input, true);
    });
    document.addEventListener('visibilitychange', function () {
        if (document.hidden) {
            if (s.context) s.context.suspend();
        } else {
            s.start();
        }
    });
});
EM_JS(void, wantsound, (int wanted), {
    var s = Module['sound'];
    s.wanted = !!wanted;
    s.start();
});
// The context's frame now (what the worklet plays), or -1 while it is not
// running.
EM_JS(double, soundclock, (), {
    var s = Module['sound'];
    if (!s.node || s.context.state !== 'running') return -1;
    return Math.floor(s.context.currentTime * s.context.sampleRate);
});
// How many frames' samples came after their time.
EM_JS(int, soundlate, (), { return Module['sound'].record.late; });
// `n` samples from `samples` on, for the worklet to play from its frame
// `at` on.
EM_JS(void, postsound, (double at, const float *samples, int n), {
    var s = Module['sound'];
    var x = s.pool.pop();
    if (!x || x.length !== n) x = new Float32Array(n);
    x.set(HEAPF32.subarray(samples >> 2, (samples >> 2) + n));
    s.node.port.postMessage({ at: at, samples: x }, [x.buffer]);
});
// clang-format on

// This frame's samples for the worklet: the synthesiser catches up with
// what the worklet has played (the samples it was given, as they would
// sound without another cue), takes the cues there, and the samples from
// there on go to it.
void feed(const SoundCues &cues) {
    const double now = soundclock();
    if (now < 0.0) {
        return; // not running: the latest cues are taken when it runs
    }
    const double rate = synth.rate();
    const double early = std::min(leadmost, lead + leadstep * soundlate());
    const double start = std::max(written, now + std::round(early * rate));
    // After a stall beyond every sound's length, a few seconds are enough.
    written = std::max(written, start - 4.0 * rate);
    while (written < start) {
        const auto n = static_cast<std::size_t>(std::min(start - written, double(block.size())));
        synth.render(block.data(), n);
        written += static_cast<double>(n);
    }
    synth.follow(cues);
    Synth ahead = synth;
    const auto n = std::min(static_cast<std::size_t>(horizon * rate), block.size());
    ahead.render(block.data(), n);
    const auto fade = static_cast<std::size_t>(fadeaway * rate);
    for (std::size_t i = 0; i < fade && i < n; ++i) {
        block[n - 1 - i] *= static_cast<float>(static_cast<double>(i) / static_cast<double>(fade));
    }
    postsound(start, block.data(), static_cast<int>(n));
}

} // namespace

void playsound(const SoundCues &cues) {
    static const bool page = (soundpage(probing() ? 1 : 0), true);
    static bool wanted = false;
    (void)page;
    last = cues;
    if (cues.on != wanted) {
        wanted = cues.on;
        wantsound(wanted ? 1 : 0);
    }
    if (made && worklet) {
        feed(cues);
    } else if (made) {
        synth.follow(cues);
    }
}

} // namespace app::display

// What the page's audio calls: the context's rate once its node is made
// (the synthesiser starts from the last frame's cues; fed ahead to a
// worklet, or pulled), the next `n` samples for a script processor, and
// that no audio context could be made.
extern "C" {

EMSCRIPTEN_KEEPALIVE void orbitalkick_soundrate(double rate, int fedahead) {
    using namespace app::display;
    synth = app::Synth(rate);
    synth.follow(last);
    made = true;
    worklet = fedahead != 0;
    written = 0;
}

EMSCRIPTEN_KEEPALIVE float *orbitalkick_rendersound(int n) {
    using namespace app::display;
    const std::size_t count =
        n > 0 ? std::min(static_cast<std::size_t>(n), block.size()) : std::size_t{0};
    if (made) {
        synth.render(block.data(), count);
    }
    return block.data();
}

EMSCRIPTEN_KEEPALIVE void orbitalkick_nosound() {
    app::display::reportnosound();
}

} // extern "C"
