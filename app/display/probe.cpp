/*
 * Keeps one process-wide flag, false at start, which setprobing() overwrites and probing() reads.
 */
#include "app/display/probe.h"

namespace app::display {

namespace {

bool on = false;

} // namespace

bool probing() {
    return on;
}

void setprobing(bool value) {
    on = value;
}

} // namespace app::display
