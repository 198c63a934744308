#include "app/controls/keypath.h"

#include "app/moments/hostlink.h"
#include "app/moments/momentplay.h"
#include "app/teaching/distanceplot.h"
#include "app/teaching/goalplay.h"
#include "app/teaching/lesson.h"

namespace app {

KeyResult handlekey(const std::string &key) {
    const KeyResult r = keyInput(KeyEvent{key});
    if (r.reset) {
        distanceplot.clear();
    }
    lesson.noted(r);
    goalnoted(r);
    notekey(r);
    notehostkey(r);
    return r;
}

} // namespace app
