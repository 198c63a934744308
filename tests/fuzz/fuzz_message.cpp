// A course page's message: whatever it holds, the reader never crashes;
// it either reads a message or gives one of its fixed reasons, never both;
// nothing over the length limit is read; and a message read, written in its
// one form, reads back the same and writes back unchanged.
#include "app/moments/message.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    const app::MessageRead r = app::readmessage(text);
    if (r.message.has_value() == (r.refused != nullptr)) {
        std::abort();
    }
    if (!r.message) {
        return 0;
    }
    if (text.size() > app::messagelength) {
        std::abort();
    }
    const std::string written = app::writemessage(*r.message);
    const app::MessageRead again = app::readmessage(written);
    if (!again.message || !(*again.message == *r.message) ||
        app::writemessage(*again.message) != written) {
        std::abort();
    }
    return 0;
}
