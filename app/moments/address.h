// What a page's address asks for, read in one place: `m` a moment
// (moment.h), `lang` a language (language.h), `projector` the
// projector theme, `audio` the sound, `probe` the record kept for the
// page's tests (app/display/probe.h), and for a page that embeds the demo
// `host` the origins whose messages it takes (hostlink.h) and `lock` the
// controls it locks (locks.h). Pure: the page hands in its query as it
// stands ("?m=...&lang=de&projector"); only `host` and `lock` are decoded
// (%3A, %2F, %2C...), and nothing is written back.
#pragma once

#include "app/controls/locks.h"
#include "app/scene/views.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

struct PageAddress {
    // The value of the first `m=`, as it stands; the moment's strict
    // reading (parsemoment) says whether it is one.
    std::optional<std::string> moment;
    // The value of `lang`, where it is a well-formed language tag.
    std::optional<std::string> lang;
    // `projector` alone, or with the value 1 or on.
    bool projector = false;
    // `probe` alone, or with the value 1 or on: the page keeps and
    // publishes the record its tests read (window.orbitalkick); a learner's
    // page, without it, keeps none.
    bool probe = false;
    // The origins of the first `host=`, each "http://" or "https://", a
    // host name and at most a port ("https://course.example.org:8443"),
    // in lower case; empty when none is named or when the list is not
    // exactly such origins (`hostsunreadable`), so no message is taken.
    std::vector<std::string> hosts;
    bool hostsunreadable = false;
    // The controls the first `lock=` names (locks.h); nothing locked when
    // it names anything else (`lockunreadable`).
    Locks lock;
    bool lockunreadable = false;
    // The first `audio`: exactly `on` (sound on from the start, still
    // silent until the first input) or `muted` (sound off, whatever a
    // moment's views say); any other value is not read.
    std::optional<bool> audio;
};

// The most origins a `host=` may name.
inline constexpr std::size_t maxhosts = 8;

// The origin `text` is, in lower case, or nothing.
std::optional<std::string> readorigin(std::string_view text);

// The longest query read; a longer one is cut short, and a moment in it
// is not read (the page says so).
inline constexpr std::size_t addresslength = 8192;

// What `query` asks for; `cut` says the page's query was longer than
// `addresslength` and was cut short there.
PageAddress readaddress(std::string_view query, bool cut = false);

// The views the page starts with: `moment`'s (those the address's moment
// left once replayed, else those of the start), with what the reader asks
// for on top, whatever the moment says: the address's `projector` and the
// reader's wish for more contrast (`morecontrast`, a setting of the
// browser) switch the projector theme on, the address's `audio` the sound
// on or off. A link's moment is shared with every reader; the address and
// the settings are this reader's own.
Views startviews(const PageAddress &a, bool morecontrast, Views moment);

} // namespace app
