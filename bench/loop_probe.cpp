// The demo's own loop, run in its window for a fixed time with its figures
// printed at the end: iterations and frames per second and the time to the
// first frame. The loop starts as it runs through most of a lesson: 2000
// steps (13 seconds of motion) are taken before the window shows anything,
// so the trail and the distance chart are full; `--from-start` starts from
// the start state instead. `--no-overlay` leaves out the teaching overlay;
// `--preview` turns the kick previews on; `--frozen` first stops the test
// body dead with five retrograde kicks, so that it falls onto the central
// body and the pair freezes: a still picture. `--still` stops time after
// the first 2000 steps and kicks the body once, and `--still-preview` does so with the kick
// previews on: the same picture at every run, for comparing screenshots.
// `--fresh` starts as a launch of the demo does: no steps taken before the
// first frame, so the trail and the distance chart fill from empty while it
// runs, no teaching view on; its figures are counted from 2 s after the
// first frame (the settling of a fresh window: the font's texture, the
// first layouts) for SECONDS.
// `--all-views` turns on every teaching view (the kick previews, the
// vectors and the energy) and kicks the body once, so the velocity
// triangle shows too; `--vectors` and `--energy` turn on one of them, and
// `--kicked` none, with the same kick, to weigh each view on its own.
//
// `--endurance` is a key storm instead: a random key every 50 ms (the five
// commands and other keys, queued into the display's own key delivery, so
// they reach the key handler inside the pacing call like typed ones) for
// the given number of minutes, reporting the pace, the resident memory
// after the first minute and at the end, and how often the state or the
// readout held a value that is not finite, and the peak resident memory.
// With `--all-views` after MINUTES (and the seed, if given) every view is
// switched on first, as its check box does (the kick previews, the
// vectors, the energy, the goals, the projector theme and the sound), and
// the storm's keys include the zoom's buttons, in and out.
//
// `--speed=x4` or `--speed=x16` (or any speed's name in a moment's link,
// app/time/timecontrol.h), given last, runs the loop at that speed.
//
// The language is chosen from the environment as the demo chooses it
// (LANGUAGE=de, LANGUAGE=qps for the pseudo-language); with
// ORBITAL_KICK_CHECKFIT set, as for the demo, the layout is noted
// (app/display/probe.h) and each text that did not fit its room
// (app/texts/textfit.h) is named on stderr at the end; without it the loop
// is the learner's, noting nothing.
//
//   loop_probe SECONDS [--no-overlay | --frozen | --preview | --from-start | --fresh |
//                       --still | --still-preview | --all-views | --vectors | --energy |
//                       --kicked]
//                      [--speed=x4 | --speed=x16]
//   loop_probe MINUTES --endurance [SEED] [--all-views] [--speed=x4 | --speed=x16]
#include "app/display/display.h"
#include "app/display/preferredlanguages.h"
#include "app/display/probe.h"
#include "app/play/commands.h"
#include "app/play/step.h"
#include "app/scene/scene.h"
#include "app/scene/views.h"
#include "app/teaching/kickpreview.h"
#include "app/teaching/lesson.h"
#include "app/texts/language.h"
#include "app/texts/textfit.h"
#include "app/time/loop.h"
#include "app/time/timecontrol.h"
#include "sim/bodies.h"
#include "sim/integrator.h"
#include "sim/orbit.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <random>
#include <string>
#include <sys/resource.h>

namespace {

// CPU time of the whole process, all its threads (llvmpipe's too), in s.
double cputime() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Resident memory of this process in KiB.
long residentkib() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * 4; // 4 KiB pages
}

// The most resident memory this process has had, in KiB.
long peakkib() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Whether the bodies, the orbit they give and the numbers shown are finite.
bool allfinite(const app::Readout &readout) {
    for (const sim::Body *b : {&sim::m2, &sim::m3}) {
        if (!finite(b->pos) || !finite(b->vel)) {
            return false;
        }
    }
    const sim::OrbitElements el = sim::orbitelements(sim::m2, sim::m3);
    if (!std::isfinite(el.distance) || !std::isfinite(el.speed) || !std::isfinite(el.energy) ||
        !std::isfinite(app::lesson.simtime)) {
        return false;
    }
    return std::none_of(readout.lines.begin(), readout.lines.end(), [](const app::ReadoutLine &l) {
        return l.value.find("inf") != std::string::npos || l.value.find("nan") != std::string::npos;
    });
}

// Queues key `key` as a button of the panel queues it: the next pacing
// call hands it to the key path.
void press(const char *key) {
    app::queuecontrol({app::ControlKind::key, key});
}

} // namespace

int main(int argc, char **argv) {
    const double amount = argc > 1 ? std::atof(argv[1]) : 10.0;
    const bool nooverlay = argc > 2 && std::strcmp(argv[2], "--no-overlay") == 0;
    const bool endurance = argc > 2 && std::strcmp(argv[2], "--endurance") == 0;
    const bool frozen = argc > 2 && std::strcmp(argv[2], "--frozen") == 0;
    const bool fresh = argc > 2 && std::strcmp(argv[2], "--fresh") == 0;
    const bool fromstart = fresh || (argc > 2 && std::strcmp(argv[2], "--from-start") == 0);
    // Seconds from the first frame before the figures are counted.
    const double settle = fresh ? 2.0 : 0.0;
    const unsigned seed = argc > 3 && std::isdigit(static_cast<unsigned char>(argv[3][0])) != 0
                              ? static_cast<unsigned>(std::atoi(argv[3]))
                              : 1U;
    // With the endurance run: every view on, and the zoom's buttons among the keys.
    const bool stormviews = endurance && std::any_of(argv + 2, argv + argc, [](const char *a) {
                                return std::strcmp(a, "--all-views") == 0;
                            });
    const double seconds = endurance ? amount * 60.0 : amount;
    const bool still = argc > 2 && std::strncmp(argv[2], "--still", 7) == 0;
    const std::string mode = argc > 2 ? argv[2] : "";
    const bool allviews = mode == "--all-views";
    const bool kicked = allviews || mode == "--vectors" || mode == "--energy" || mode == "--kicked";
    app::Views views;
    views.set(app::View::previews, mode == "--preview" || mode == "--still-preview" || allviews);
    views.set(app::View::vectors, allviews || mode == "--vectors");
    views.set(app::View::energy, allviews || mode == "--energy");
    app::views = views;
    const char *speedname = "1";
    for (int i = 2; i < argc; ++i) {
        if (std::strncmp(argv[i], "--speed=", 8) != 0) {
            continue;
        }
        const auto s = std::find_if(app::speeds.begin(), app::speeds.end(), [&](const auto &sp) {
            return std::strcmp(sp.link, argv[i] + 8) == 0;
        });
        if (s == app::speeds.end()) {
            std::fprintf(stderr, "loop_probe: no speed %s\n", argv[i] + 8);
            return 1;
        }
        speedname = s->link;
        app::timecontrol.setspeed(s->speed);
    }

    app::setlanguage(app::chooselanguage(app::display::preferredlanguages()));
    app::display::setprobing(std::getenv("ORBITAL_KICK_CHECKFIT") != nullptr);
    app::display::Display display(!nooverlay);
    std::string error;
    if (!display.open(app::scene.title, app::scene.width, app::scene.height, error)) {
        std::fprintf(stderr, "loop_probe: %s\n", error.c_str());
        return 1;
    }
    app::startup();
    // The demo as it runs through a lesson: its trail and its distance chart
    // full, as they are from some 13 seconds after the start on.
    if (!endurance && !fromstart) {
        for (int i = 0; i < 2000; ++i) {
            app::afterpacing();
        }
    }
    if (still) {
        app::timecontrol.pause();
        press("up"); // an ellipse: labels at periapsis and apoapsis
    }
    if (kicked) {
        press("up"); // the velocity triangle
    }
    if (frozen) {
        for (int i = 0; i < 5; ++i) {
            press("down");
        }
    }

    if (stormviews) {
        for (std::size_t v = 0; v < app::viewcount; ++v) {
            app::queuecontrol({app::ControlKind::toggleview, nullptr, app::Speed::full,
                               static_cast<app::View>(v)});
        }
    }

    static const char *const keys[] = {"1",     "up",    "down",  "left",  "right",
                                       "key65", "key32", "key50", "key265"};
    std::mt19937 random(seed);
    // Past the keys, with every view on: zoom in, zoom out.
    const int zooms = stormviews ? 2 : 0;
    std::uniform_int_distribution<int> pick(0, static_cast<int>(std::size(keys)) - 1 + zooms);
    double nextkey = 0.0, nextcheck = 0.0, windowstart = 0.0;
    long long keyssent = 0, nonfinite = 0, windowiterations = 0;
    double slowest = 1e9, fastest = 0.0; // iterations per second over 10 s spells
    long rssstart = 0;

    // Rates are counted from the first frame shown (and, for `--fresh`, the
    // settling after it), so the one-off cost of preparing the shaders does
    // not count against the steady pace.
    double begin = -1.0, cpu0 = 0.0;
    long long iterations0 = 0, frames0 = 0;
    display.run([] { return app::timecontrol.rate(); },
                [&] {
                    app::afterpacing();
                    const app::display::LoopStats &s = display.stats();
                    const double t = display.now();
                    if (begin < 0.0 && s.frames > 0 && t - s.firstframe >= settle) {
                        begin = windowstart = t;
                        cpu0 = cputime();
                        iterations0 = windowiterations = s.iterations;
                        frames0 = s.frames;
                        nextkey = nextcheck = t;
                    }
                    if (begin < 0.0) {
                        return true;
                    }
                    if (endurance) {
                        if (t >= nextkey) {
                            const int k = pick(random);
                            if (k < static_cast<int>(std::size(keys))) {
                                press(keys[k]);
                            } else {
                                app::queuecontrol({k == static_cast<int>(std::size(keys))
                                                       ? app::ControlKind::zoomin
                                                       : app::ControlKind::zoomout});
                            }
                            ++keyssent;
                            nextkey += 0.05;
                        }
                        if (t >= nextcheck) {
                            nonfinite += allfinite(display.frame().numbers->readout) ? 0 : 1;
                            nextcheck += 0.1;
                        }
                        if (t - windowstart >= 10.0) {
                            const double pace =
                                static_cast<double>(s.iterations - windowiterations) /
                                (t - windowstart);
                            slowest = std::min(slowest, pace);
                            fastest = std::max(fastest, pace);
                            windowstart = t;
                            windowiterations = s.iterations;
                        }
                        if (rssstart == 0 && t - begin >= 60.0) {
                            rssstart = residentkib();
                        }
                    }
                    return t - begin < seconds;
                });
    const double elapsed = display.now() - begin;
    const double cpupercent = 100.0 * (cputime() - cpu0) / elapsed;
    app::display::LoopStats s = display.stats();
    s.iterations -= iterations0;
    s.frames -= frames0;
    const double pace = static_cast<double>(s.iterations) / elapsed;
    const double fps = static_cast<double>(s.frames) / elapsed;
    if (endurance) {
        const long rssend = residentkib();
        std::printf("mode=endurance%s speed=%s minutes=%.2f keys=%lld iterations_per_s=%.2f "
                    "slowest_10s=%.2f fastest_10s=%.2f frames_per_s=%.2f rss_after_1min_kib=%ld "
                    "rss_end_kib=%ld rss_growth_kib=%ld rss_peak_kib=%ld nonfinite_checks=%lld\n",
                    stormviews ? "-all-views" : "", speedname, elapsed / 60.0, keyssent, pace,
                    slowest, fastest, fps, rssstart, rssend, rssstart > 0 ? rssend - rssstart : 0L,
                    peakkib(), nonfinite);
        return 0;
    }
    for (const app::Misfit &m : app::misfits()) {
        std::fprintf(stderr,
                     "loop_probe: does not fit: \"%s\" needs %.0f x %.0f, has %.0f x %.0f\n",
                     m.text.c_str(), m.width, m.height, m.roomwidth, m.roomheight);
    }
    std::printf("mode=%s speed=%s seconds=%.3f iterations_per_s=%.2f frames_per_s=%.2f "
                "first_frame_s=%.3f steady_cpu_percent=%.2f\n",
                nooverlay ? "demo-without-overlay"
                : frozen  ? "demo-frozen"
                : still   ? "demo-still"
                : fresh   ? "demo-fresh"
                : kicked  ? ("demo" + (mode == "--kicked" ? "-kicked" : mode.substr(1))).c_str()
                : views.on(app::View::previews) ? "demo-with-preview"
                                                : "demo",
                speedname, elapsed, pace, fps, s.firstframe, cpupercent);
    return 0;
}
