#include "app/display/web/tellpage.h"

#include <emscripten.h>

namespace app::display {

namespace {

// clang-format off
EM_JS(void, tell, (const char *what, const char *value), {
    var shell = window.orbitalkickshell;
    if (shell && shell.tell) shell.tell(UTF8ToString(what), UTF8ToString(value));
});
// clang-format on

} // namespace

void tellpage(const char *what, const std::string &value) {
    tell(what, value.c_str());
}

} // namespace app::display
