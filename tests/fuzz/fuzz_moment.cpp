// The moment's text from a page's address (`?m=`): whatever it holds, the
// reader never crashes; what it accepts is within the limits and is written
// back exactly as it came, but for the digits of views added since the
// link was written, which come back as off.
#include "app/moments/moment.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    const std::optional<app::Moment> m = app::parsemoment(text);
    if (!m) {
        return 0;
    }
    if (text.size() > app::momentlength || m->kicks.size() > app::momentkicks ||
        m->step > app::momentsteps) {
        std::abort();
    }
    long long last = 0;
    for (const app::MomentKick &k : m->kicks) {
        if (k.step < last || k.step > m->step) {
            std::abort();
        }
        last = k.step;
    }
    const std::string written = app::writemoment(*m);
    const bool same = written == text;
    const bool laterviewsoff = written.starts_with(text) &&
                               written.find_first_not_of('0', text.size()) == std::string::npos &&
                               written.size() - text.size() <= app::viewcount - app::linkviews;
    if ((!same && !laterviewsoff) || app::parsemoment(written) != m) {
        std::abort();
    }
    return 0;
}
