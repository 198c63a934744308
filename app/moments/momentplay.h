// Moments (moment.h) taken from live play and played back: the kicks made
// since the last reset are noted with the step count at which each came,
// and a moment is replayed through the same key path and the same per-step
// work as live play, so that it ends in the very same state.
#pragma once

#include "app/controls/keyinput.h"
#include "app/moments/moment.h"

#include <cstddef>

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
    // How much of the moment's steps are taken, from 0 to 1.
    double taken() const;

  private:
    Moment m_;
    std::size_t next_ = 0; // the first kick not yet handed to the key path
    long long step_ = 0;
    bool ended_ = false;
};

} // namespace app
