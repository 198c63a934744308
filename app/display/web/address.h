// The page's address, read once (app/moments/address.h says what it may
// ask for), and the start it asks for.
#pragma once

#include "app/moments/address.h"

namespace app::display {

const PageAddress &pageaddress();

// Before the first frame: the controls locked, the projector theme and the
// start of the moment the address asks for; a moment that cannot be read
// leaves the demo at its start and the page says so.
void startfromaddress();

// Once the address's moment is replayed (or at once without one): the
// sound as the address asks for, whatever the moment's views say.
void afteraddressmoment();

} // namespace app::display
