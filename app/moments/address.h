// What a page's address asks for, read in one place: `m` a moment
// (moment.h), `lang` a language (language.h), `projector` the
// projector theme and `audio` the sound. Pure: the page hands in its query as it stands
// ("?m=...&lang=de&projector"); nothing is decoded and nothing is written
// back.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace app {

struct PageAddress {
    // The value of the first `m=`, as it stands; the moment's strict
    // reading (parsemoment) says whether it is one.
    std::optional<std::string> moment;
    // The value of `lang`, where it is a well-formed language tag.
    std::optional<std::string> lang;
    // `projector` alone, or with the value 1 or on.
    bool projector = false;
    // The first `audio`: exactly `on` (sound on from the start, still
    // silent until the first input) or `muted` (sound off, whatever a
    // moment's views say); any other value is not read.
    std::optional<bool> audio;
};

// The longest query read; a longer one is cut short, and a moment in it
// is not read (the page says so).
inline constexpr std::size_t addresslength = 8192;

// What `query` asks for; `cut` says the page's query was longer than
// `addresslength` and was cut short there.
PageAddress readaddress(std::string_view query, bool cut = false);

} // namespace app
