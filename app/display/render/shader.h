// Compiling and linking GLSL programs.
#pragma once

#include <string>

namespace app::display {

// Returns the program name, or 0 with `error` set to one line that names
// the program (`name`, e.g. "line") and gives the driver's log.
unsigned int buildprogram(const char *name, const char *vertexsrc, const char *fragmentsrc,
                          std::string &error);

} // namespace app::display
