// The link with a page that embeds the demo (message.h says what travels
// on it). The page hands in each message from an origin its address names
// (app/display/web/embed.cpp); here it is read, let through the flood
// gate, queued, and carried out inside the pacing call through the same
// command queue and key path as the panel's controls and the keys, a
// locked control's message refused (locks.h). A moment is replayed in
// pieces between the frames as a link's moment is (momentplay.h), the
// messages after it waiting for it to end. What the demo tells the host
// (ready, each kick with its orbit, a reset, a goal, the state asked for,
// every refusal with its reason) waits in one outbox that the page empties
// once a frame; the answers and refusals go out in the order of the
// messages they answer.
#pragma once

#include "app/controls/keyinput.h"
#include "app/moments/message.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

// No more than `burst` messages are taken in any `window` seconds; the
// first one over is refused ("too many messages"), and those after it in
// the same window are dropped without a word. With the bounds below and a
// single moment replayed at a time, in pieces, a flood costs neither the
// pace nor memory.
class MessageGate {
  public:
    static constexpr double window = 1.0;
    static constexpr int burst = 60;
    enum class Verdict { take, refuse, drop };
    Verdict admit(double now);

  private:
    double opened_ = -1.0e300;
    int taken_ = 0;
    bool refused_ = false;
};

// How many messages may wait for the pacing call, and how many of the
// demo's for the page (with the refusals waiting behind messages); further
// messages are refused, further replies dropped.
inline constexpr std::size_t maxhostmessages = 64;
inline constexpr std::size_t maxhostreplies = 256;

// From now on the host is told what happens, "ready" first; until then
// nothing is taken or told.
void openhostlink();
bool hostlinkopen();

// A message's text as it came, `bytes` long in UTF-8 (a longer one than
// messagebytes is not handed in whole), at `now` seconds on any clock.
void takehostmessage(std::string_view text, std::size_t bytes, double now);

// Inside the pacing call, after the keyboard's keys: the queued messages,
// in the order they came. While a course page's moment is replayed they
// wait, but for a later moment: that one replaces the replay under way
// (at once, without waiting for it to end), and the messages between the
// two are refused ("replaced by a later moment").
void carryouthostmessages();

// At each of the page's frames while a moment is being replayed (the
// address's or a course page's), before anything else: a later moment
// waiting replaces a course page's replay under way, then the next piece
// of the replay is taken (momentplay.h's replaypiece, `spent` saying when
// its time is up). Says whether a replay is still under way.
bool replaynextpiece(const std::function<bool()> &spent);

// Told by the key path what each key did: a kick and its orbit, a reset;
// a moment's replay is not told key by key.
void notehostkey(const KeyResult &r);

// The demo's messages since the last call, oldest first.
std::vector<std::string> takehostreplies();

} // namespace app
