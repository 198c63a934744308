// The command queue: every control, wherever it is pressed (a drawn
// button, the keyboard's ring, or in the browser a page control), only
// queues its command here; the pacing call takes the queue and carries it
// out (app/play/commands.h).
#pragma once

#include "app/controls/panelcontrols.h"

#include <cstddef>
#include <vector>

namespace app {

// How many commands may wait at once; further ones are dropped.
inline constexpr std::size_t maxpendingcommands = 64;

void queuecontrol(const Control &control);

// The commands queued, in the order they came; the queue is left empty.
std::vector<Control> takecommands();

} // namespace app
