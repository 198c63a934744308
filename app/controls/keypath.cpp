#include "app/controls/keypath.h"

#include "app/moments/momentplay.h"
#include "app/teaching/lesson.h"

namespace app {

KeyResult handlekey(const std::string &key) {
    const KeyResult r = keyInput(KeyEvent{key});
    lesson.noted(r);
    notekey(r);
    return r;
}

} // namespace app
