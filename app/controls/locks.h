// The controls a lesson has locked (a page's `?lock=`): a locked control
// is not drawn in the panels, has no place in the Tab ring or among the
// page's controls, and its key, its command and a host page's message for
// it do nothing. Nothing is locked unless asked for. A moment's replay
// is not a control and is never stopped by a lock; nor is the reset that
// starts a goal chosen (Next goal, a course page's goal message), which is
// part of choosing it and not the learner's reset key.
#pragma once

#include "app/controls/panelcontrols.h"

#include <bitset>
#include <cstddef>
#include <optional>
#include <string_view>

namespace app {

// One bit a row of panelcontrols.h's table.
using Locks = std::bitset<panelcontrols.size()>;

// The controls a list names: ids of the table's rows ("up", "reset",
// "speed-1/4", "de"...) or the names of whole groups ("speeds", "views",
// "languages"), separated by commas. Nothing for a list that names
// anything else, is empty or has an empty name in it.
std::optional<Locks> parselocks(std::string_view list);

void setlocks(const Locks &l);

// Whether row `index` of the table is locked.
bool locked(std::size_t index);
// The row whose lock covers `control`: the row that queues it (a key's by
// its name); none for a control the table has no row for.
std::optional<std::size_t> lockrow(const Control &control);
// Whether the row that queues `control` is locked.
bool locked(const Control &control);
// Whether the key `key` belongs to a locked row (the arrows and "1").
bool keylocked(std::string_view key);

} // namespace app
