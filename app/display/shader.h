// Compiling and linking GLSL programs.
#pragma once

#include <string>

namespace app::display {

// Returns the program name, or 0 with `error` set.
unsigned int buildprogram(const char *vertexsrc, const char *fragmentsrc, std::string &error);

} // namespace app::display
