#include "app/display/arguments.h"

#include <string_view>
#include <vector>

namespace app::display {

CommandLine arguments(int argc, char **argv) {
    return readcommandline(std::vector<std::string_view>(argv + (argc > 0 ? 1 : 0), argv + argc));
}

} // namespace app::display
