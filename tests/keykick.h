// The kick of a key named as the tests name it ("up", "down"...): the
// program's own kick (keyinput.h's kickdelta) of the kick that key makes
// (keys.h's findkick); nothing for any other key.
#pragma once

#include "app/controls/keyinput.h"
#include "app/controls/keys.h"

#include <optional>
#include <string>

namespace app {

inline std::optional<sim::Vec3> kickdelta(const std::string &key, const sim::Body &m3) {
    if (const Kick *k = findkick(key)) {
        return kickdelta(*k, m3);
    }
    return std::nullopt;
}

} // namespace app
