#include "app/display/mainloop.h"

#include "app/display/layoutrecord.h"
#include "app/display/probe.h"
#include "app/texts/textfit.h"
#include "app/texts/texts.h"
#include "app/time/timecontrol.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace app::display {

namespace {

// With ORBITAL_KICK_CHECKFIT set, the program says on leaving which
// language it spoke and each text that did not fit its room (textfit.h),
// for the tests that show every language fits.
void reportfit() {
    if (std::getenv("ORBITAL_KICK_CHECKFIT") == nullptr) {
        return;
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

// With ORBITAL_KICK_CHECKLAYOUT set, the record of what the last frame
// drew where (layoutrecord.h), one line each time it changes: the tests
// judge from its last line that nothing the demo shows lies under a panel.
void reportlayout(const Display &display) {
    static const bool asked = std::getenv("ORBITAL_KICK_CHECKLAYOUT") != nullptr;
    static std::string shown;
    if (!asked || display.stats().frames == 0) {
        return;
    }
    std::string record = layoutrecord(display.frame());
    if (record != shown) {
        shown = std::move(record);
        std::fprintf(stderr, "orbital-kick: layout %s\n", shown.c_str());
    }
}

} // namespace

void runloop(Display &display, double (*rate)(), void (*step)()) {
    // Either probe has the layout noted (probe.h); without one, nothing is.
    setprobing(std::getenv("ORBITAL_KICK_CHECKFIT") != nullptr ||
               std::getenv("ORBITAL_KICK_CHECKPACE") != nullptr ||
               std::getenv("ORBITAL_KICK_CHECKLAYOUT") != nullptr);
    display.run(rate, [step, &display] {
        step();
        reportpace(display);
        reportlayout(display);
        return true;
    });
    reportfit();
}

} // namespace app::display
