// The sound in the page: Web Audio plays the synthesiser's samples, pulled
// block by block by a script processor node. Nothing is made before the
// learner's first input (the browsers' rule for sound, and the demo's: no
// sound until asked for) and sound is wanted; while the tab is hidden the
// audio context is suspended.
#include "app/display/sound.h"

#include "app/sound/synth.h"

#include <algorithm>
#include <array>
#include <emscripten.h>

namespace app::display {

namespace {

Synth synth;       // made afresh with the audio context, at its rate
bool made = false; // the audio context is made
std::array<float, 16384> block{};
SoundCues last; // the last frame's, for a synthesiser made between frames

// clang-format off
// Module.sound: whether sound is wanted and whether the learner has given
// any input yet; the audio context and its output node (which the page's
// tests tap), made at the first input while sound is wanted. Blocks of
// 512 samples (about 11 ms; the node plays each one a block late) keep a
// kick's sound within 50 ms of its key (docs/performance.md).
EM_JS(void, soundpage, (), {
    var s = Module['sound'] = { wanted: false, input: false, context: null, output: null };
    s.start = function () {
        if (!s.wanted || !s.input || document.hidden) return;
        if (!s.context) {
            var Context = window.AudioContext || window.webkitAudioContext;
            try {
                s.context = new Context();
                s.node = s.context.createScriptProcessor(512, 0, 1);
            } catch (e) {
                s.context = null;
                Module['_orbitalkick_nosound']();
                return;
            }
            Module['_orbitalkick_soundrate'](s.context.sampleRate);
            s.output = s.context.createGain();
            s.node.onaudioprocess = function (e) {
                var out = e.outputBuffer.getChannelData(0);
                var at = Module['_orbitalkick_rendersound'](out.length) >> 2;
                out.set(HEAPF32.subarray(at, at + out.length));
            };
            s.node.connect(s.output);
            s.output.connect(s.context.destination);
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
// clang-format on

} // namespace

void playsound(const SoundCues &cues) {
    static const bool page = (soundpage(), true);
    static bool wanted = false;
    (void)page;
    last = cues;
    if (cues.on != wanted) {
        wanted = cues.on;
        wantsound(wanted ? 1 : 0);
    }
    if (made) {
        synth.follow(cues);
    }
}

} // namespace app::display

// What the page's audio calls: the context's rate once it is made (the
// synthesiser starts from the last frame's cues), the next `n` samples, and
// that no audio context could be made.
extern "C" {

EMSCRIPTEN_KEEPALIVE void orbitalkick_soundrate(double rate) {
    using namespace app::display;
    synth = app::Synth(rate);
    synth.follow(last);
    made = true;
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
