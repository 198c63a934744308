// A course page's message: whatever it holds, the reader never crashes;
// it either reads a message or gives one of its fixed reasons, never both;
// nothing over the length limit (in characters) is read; and a message read, written in its
// one form, reads back the same and writes back unchanged.
#include "../messagewrite.h"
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
    // A message read is UTF-8, so its characters are its bytes but the
    // continuation bytes.
    std::size_t characters = 0;
    for (const char c : text) {
        characters += (static_cast<unsigned char>(c) & 0xC0U) != 0x80U ? 1U : 0U;
    }
    if (characters > app::messagelength || text.size() > app::messagebytes) {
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
