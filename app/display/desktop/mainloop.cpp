#include "app/display/mainloop.h"

#include "app/texts/textfit.h"
#include "app/texts/texts.h"

#include <cstdio>
#include <cstdlib>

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

} // namespace

void runloop(Display &display, double (*rate)(), void (*step)()) {
    display.run(rate, [step] {
        step();
        return true;
    });
    reportfit();
}

} // namespace app::display
