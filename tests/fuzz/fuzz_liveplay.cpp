// Live play from the fuzzer's bytes, then its moment: every door a learner
// or a course page has (a key, a panel's control, a course page's message,
// steps), drawn from the bytes (tests/liveplay.h), then the moment as Copy
// link or the "state" answer writes it, replayed from a fresh start. The
// replay must end in the live state, bit for bit (the bodies, the views,
// the speed, the pause, the goal and its attempt); anything else aborts.
#include "../freshstart.h"
#include "../liveplay.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

namespace {

// At most this many doors a play, and steps a door: a play stays within a
// moment's limits and quick.
constexpr std::size_t mostdoors = 48;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    using namespace apptest::liveplay;
    std::size_t at = 0;
    // Each draw takes two bytes (the steps' count needs more than one).
    apptest::liveplay::Play play([&]() -> std::uint32_t {
        std::uint32_t v = 0;
        for (int i = 0; i < 2; ++i) {
            v = v << 8 | (at < size ? data[at++] : 0U);
        }
        return v;
    });
    apptest::freshstart();
    app::openhostlink();
    app::takehostreplies();
    for (std::size_t d = 0; d < mostdoors && at < size; ++d) {
        play.open(play.draw());
    }
    const Live live = Live::now();
    const std::string text = play.moment(play.coin());
    const std::optional<app::Moment> m = app::parsemoment(text);
    apptest::freshstart();
    if (!m) {
        std::fprintf(stderr, "the moment does not read back: %s\ndoors:%s\n", text.c_str(),
                     play.doors().c_str());
        std::abort();
    }
    app::replaymoment(*m);
    const std::string why = differences(live, Live::now());
    app::takehostreplies();
    if (!why.empty()) {
        std::fprintf(stderr, "the replay differs in%s\nmoment %s\ndoors:%s\n", why.c_str(),
                     text.c_str(), play.doors().c_str());
        std::abort();
    }
    return 0;
}
