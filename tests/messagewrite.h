// A course page's message written as its text, in its one written form
// (its row in message.h): readmessage gives back the same message,
// and a text so written reads and writes back unchanged. The tests and the
// fuzz target write the messages they send with it.
#pragma once

#include "app/moments/message.h"

#include <string>

namespace app {

inline std::string writemessage(const HostMessage &m) {
    const MessageType &t = messagetype(m.command);
    std::string out = messagehead(t.type);
    if (t.write != nullptr) {
        out += textfield(t.field, t.write(m));
    }
    return out + "}";
}

} // namespace app
