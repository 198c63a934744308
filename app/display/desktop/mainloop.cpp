#include "app/display/mainloop.h"

namespace app::display {

void runloop(Display &display, double (*rate)(), void (*step)()) {
    display.run(rate, step);
}

} // namespace app::display
