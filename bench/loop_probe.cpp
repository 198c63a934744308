// The demo's own loop, run for a fixed time with its figures printed at the
// end: iterations and frames per second and the time to the first frame.
// `--clear-only` draws only the background at the same rates: the baseline
// that the demo's CPU use is measured against. `--no-overlay` leaves out
// the teaching overlay; `--preview` turns the kick previews on.
//
//   loop_probe SECONDS [--clear-only | --no-overlay | --preview]
#include "app/display/display.h"
#include "app/kickpreview.h"
#include "app/lesson.h"
#include "app/loop.h"
#include "app/scene.h"
#include "app/timecontrol.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

int main(int argc, char **argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 10.0;
    const bool clearonly = argc > 2 && std::strcmp(argv[2], "--clear-only") == 0;
    const bool nooverlay = argc > 2 && std::strcmp(argv[2], "--no-overlay") == 0;
    app::previewkicks = argc > 2 && std::strcmp(argv[2], "--preview") == 0;

    app::display::Display display;
    std::string error;
    if (!display.open(app::scene.title, app::scene.width, app::scene.height, error)) {
        std::fprintf(stderr, "loop_probe: %s\n", error.c_str());
        return 1;
    }
    display.setclearonly(clearonly);
    display.setoverlay(!nooverlay);
    app::startup();
    app::observekeys();
    // Rates are counted from the first frame shown, so the one-off cost of
    // preparing the shaders does not count against the steady pace.
    double begin = -1.0;
    long long iterations0 = 0, frames0 = 0;
    while (display.rate(app::timecontrol.rate())) {
        app::afterpacing();
        const app::display::LoopStats &s = display.stats();
        if (begin < 0.0 && s.frames > 0) {
            begin = display.now();
            iterations0 = s.iterations;
            frames0 = s.frames;
        }
        if (begin >= 0.0 && display.now() - begin >= seconds) {
            break;
        }
    }
    const double elapsed = display.now() - begin;
    app::display::LoopStats s = display.stats();
    s.iterations -= iterations0;
    s.frames -= frames0;
    std::printf("mode=%s seconds=%.3f iterations_per_s=%.2f frames_per_s=%.2f "
                "first_frame_s=%.3f\n",
                clearonly           ? "clear-only"
                : nooverlay         ? "demo-without-overlay"
                : app::previewkicks ? "demo-with-preview"
                                    : "demo",
                elapsed, static_cast<double>(s.iterations) / elapsed,
                static_cast<double>(s.frames) / elapsed, s.firstframe);
    return 0;
}
