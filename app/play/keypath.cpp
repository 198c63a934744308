#include "app/play/keypath.h"

#include "app/play/hostlink.h"
#include "app/play/momentplay.h"
#include "app/teaching/distanceplot.h"
#include "app/teaching/goalplay.h"
#include "app/teaching/lesson.h"

namespace app {

namespace {

// Everyone who follows the keys, told what one did; `setup` for a goal's
// setup kick.
void tell(const KeyResult &r, bool setup) {
    if (r.reset) {
        distanceplot.clear();
    }
    lesson.noted(r);
    goalnoted(r, setup);
    notekey(r, setup);
    notehostkey(r);
}

} // namespace

KeyResult handlekey(const std::string &key) {
    const KeyResult r = keyInput(KeyEvent{key});
    tell(r, false);
    // A goal shown starts from its own orbit: its setup kick, made and
    // told as a key's, right after the reset.
    if (r.reset) {
        if (const char *setup = goalsetupkick()) {
            tell(keyInput(KeyEvent{setup}), true);
        }
    }
    return r;
}

} // namespace app
