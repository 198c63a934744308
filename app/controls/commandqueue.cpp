/*
 * Keeps one list of waiting controls; taking swaps it out whole, so anything queued afterwards
 * waits for the next take.
 */
#include "app/controls/commandqueue.h"

#include <utility>

namespace app {

namespace {

std::vector<Control> pending;

} // namespace

void queuecontrol(const Control &control) {
    if (pending.size() < maxpendingcommands) {
        pending.push_back(control);
    }
}

std::vector<Control> takecommands() {
    std::vector<Control> now;
    now.swap(pending);
    return now;
}

} // namespace app
