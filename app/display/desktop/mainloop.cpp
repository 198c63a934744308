#include "app/display/mainloop.h"

namespace app::display {

void runloop(Display &display, double (*rate)(), void (*step)()) {
    while (display.rate(rate())) {
        step();
    }
}

} // namespace app::display
