#include "app/display/arguments.h"

namespace app::display {

CommandLine arguments(int, char **) {
    return {};
}

} // namespace app::display
