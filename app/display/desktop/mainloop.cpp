#include "app/display/mainloop.h"

#include "app/display/probe.h"
#include "app/texts/textfit.h"
#include "app/texts/texts.h"
#include "app/time/timecontrol.h"

#include <cstdio>
#include <cstdlib>

namespace app::display {

namespace {

// With ORBITAL_KICK_CHECKFIT set, the program says on leaving which
// language it spoke, each text that did not fit its room (textfit.h) and
// where its last frame had the free rectangle, each panel and each banner
// (left, top, right, bottom, in the window's pixels), for the tests that
// show every language fits.
void reportfit(const Display &display) {
    if (std::getenv("ORBITAL_KICK_CHECKFIT") == nullptr) {
        return;
    }
    const OverlayLayout &layout = display.overlaylayout();
    std::fprintf(stderr, "orbital-kick: free %.0f %.0f %.0f %.0f\n", layout.free.x0, layout.free.y0,
                 layout.free.x1, layout.free.y1);
    for (const ScreenRect &p : layout.panels) {
        std::fprintf(stderr, "orbital-kick: panel %.0f %.0f %.0f %.0f\n", p.x0, p.y0, p.x1, p.y1);
    }
    for (const ScreenRect &b : layout.banners) {
        std::fprintf(stderr, "orbital-kick: banner %.0f %.0f %.0f %.0f\n", b.x0, b.y0, b.x1, b.y1);
    }
    std::fprintf(stderr, "orbital-kick: language %s, %zu texts did not fit\n",
                 languageinfo(language()).code, misfits().size());
    for (const Misfit &m : misfits()) {
        std::fprintf(stderr,
                     "orbital-kick: does not fit: \"%s\" needs %.0f x %.0f, has %.0f x %.0f\n",
                     m.text.c_str(), m.width, m.height, m.roomwidth, m.roomheight);
    }
}

// With ORBITAL_KICK_CHECKPACE set, once a second (as the steps/s figure is
// measured anew) the loop's own record: iterations so far, the time on its
// clock, the time its pacer dropped in stalls, how far behind its deadline
// it is, and the speed's factor. The
// tests check the pace from it without taking the machine's time to look.
void reportpace(const Display &display) {
    static const bool asked = std::getenv("ORBITAL_KICK_CHECKPACE") != nullptr;
    static double shown = -1.0;
    if (asked && display.stepspersecond() != shown) {
        shown = display.stepspersecond();
        const LoopStats &s = display.stats();
        std::fprintf(stderr,
                     "orbital-kick: pace: %lld iterations, %.6f s, %.6f s dropped, %.6f s behind, "
                     "x%g\n",
                     s.iterations, display.now(), s.dropped, s.behind, timecontrol.factor());
    }
}

} // namespace

void runloop(Display &display, double (*rate)(), void (*step)()) {
    // Either probe has the layout noted (probe.h); without one, nothing is.
    setprobing(std::getenv("ORBITAL_KICK_CHECKFIT") != nullptr ||
               std::getenv("ORBITAL_KICK_CHECKPACE") != nullptr);
    display.run(rate, [step, &display] {
        step();
        reportpace(display);
        return true;
    });
    reportfit(display);
}

} // namespace app::display
