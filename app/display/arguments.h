// What the program's arguments ask for, as the platform has them: on the
// desktop the command line (app/moments/commandline.h); in the browser
// nothing, the page's address doing that job (app/moments/address.h).
#pragma once

#include "app/moments/commandline.h"

namespace app::display {

CommandLine arguments(int argc, char **argv);

} // namespace app::display
