// Moments (moment.h) taken from live play and played back: the kicks made
// since the last reset are noted with the step count at which each came,
// and a moment is replayed through the same key path and the same per-step
// work as live play, so that it ends in the very same state.
#pragma once

#include "app/controls/keyinput.h"
#include "app/moments/moment.h"

#include <cstddef>
#include <functional>
#include <optional>

namespace app {

// Told by the key path what each key did: a kick is noted with the steps
// taken since the last reset (`setup` for a goal's setup kick), a reset
// empties the list.
void notekey(const KeyResult &r, bool setup = false);

// Forgets the kicks noted and counts the steps from now: for a fresh start.
void clearmoment();

// The moment now: the kicks noted, the steps since the last reset, the
// time controls and the views. A goal's setup kick is left to the goal's
// start where the moment's goal makes that very kick; anywhere else (the
// goals hidden since, another goal chosen without a reset) it is written
// as the kick it was, so that the replay ends in the live state.
Moment currentmoment();

// Starts afresh as the reset key does, then takes the moment's steps one
// by one, each kick due at a step handed to the key path before it, as
// the pacing call does, without waiting for the clock; then sets the time
// controls and the views as the moment has them.
void replaymoment(const Moment &m);

// The same replay a piece at a time, for a caller that must not stop for
// long (the page, between its frames): made, it starts afresh as
// replaymoment does; each call of `takesteps` takes at most `most` more
// steps and says whether the replay has ended, the time controls and the
// views then set as the moment has them. Ended by pieces or in one, the
// state is the very same.
class MomentReplay {
  public:
    explicit MomentReplay(Moment m);

    bool takesteps(long long most);
    bool ended() const { return ended_; }
    // The steps taken so far.
    long long steps() const { return step_; }
    // How much of the moment's steps are taken, from 0 to 1.
    double taken() const;

  private:
    Moment m_;
    std::size_t next_ = 0; // the first kick not yet handed to the key path
    long long step_ = 0;
    bool ended_ = false;
};

// The one moment replayed in pieces between the page's frames: the
// address's moment, or one a course page sent (hostlink.h). Only one is
// replayed at a time: a replay begun while another is under way replaces
// it, the older stopping where it had come. Its start (the reset) is made
// by its first piece, so nothing done before then counts against it.
enum class ReplayFrom { address, host };
void beginreplay(Moment m, ReplayFrom from);

// Which replay is under way (begun and not yet ended), if any.
std::optional<ReplayFrom> replayunderway();

// Whether the key path is being driven by a replay right now (the keys it
// hands in are the moment's, not the learner's).
bool replaykeys();

// A piece takes steps in chunks of `replaychunk`, asking `spent` after
// each whether the piece's time is up, and never more than
// `replaypiecesteps` in all, whatever the clock says.
inline constexpr long long replaychunk = 4096;
inline constexpr long long replaypiecesteps = 64 * replaychunk;

// The next piece of the replay under way (its start first, on the first
// piece); says whether it is still under way after it. Nothing, and
// false, without one. Once it has ended, the time controls and the views
// are as the moment has them.
bool replaypiece(const std::function<bool()> &spent);

// How much of the replay under way is taken, from 0 to 1.
double replaytaken();

// What the pieces have done, for the tests and the page: how many there
// have been, the steps the last one took, the most any one took, and the
// steps of them all.
struct ReplayRecord {
    unsigned long long pieces = 0;
    long long laststeps = 0;
    long long moststeps = 0;
    long long steps = 0;
};
const ReplayRecord &replayrecord();

} // namespace app
