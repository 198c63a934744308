#include "app/display/startfailure.h"

#include <cstdio>

#ifdef _WIN32
#include <windows.h>
#endif

namespace app::display {

void reportstartfailure(const std::string &line) {
    std::fprintf(stderr, "%s\n", line.c_str());
    std::fflush(stderr);
#ifdef _WIN32
    MessageBoxA(nullptr, line.c_str(), "orbital-kick", MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
#endif
}

} // namespace app::display
