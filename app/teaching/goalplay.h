// The program's own attempt at a goal (goals.h): which goal is chosen (a
// built-in one by its place, or a teacher's own from a link), and the run
// since its start. Told by the key path what each key did (a reset starts
// the attempt again, and the key path then makes the goal's setup kick)
// and by the step after each pacing call (afterpacing) of every step,
// while the goals are shown.
#pragma once

#include "app/controls/keyinput.h"
#include "app/teaching/goals.h"

#include <cstddef>

namespace app {

struct GoalPlay {
    // The built-in goal chosen, by its place in builtingoals; or, with
    // `own`, the teacher's goal `owngoal`.
    std::size_t builtin = 0;
    bool own = false;
    Goal owngoal;
    GoalRun run;
    // Times a goal was reached: a frame that sees it grow knows the goal
    // has just been reached (the announcements, a sound).
    unsigned long long reached = 0;
    // Grows with every change the panel shows (a start, a kick, a new
    // status), so the panels' numbers are taken afresh.
    unsigned long long revision = 0;

    const Goal &goal() const;
    // The built-in goal's number (its id, goals.h); 0 for a teacher's own.
    std::size_t number() const { return own ? 0 : goal().id; }
};

extern GoalPlay goalplay;

// Whether the goals are shown (the Goals view, views.h).
bool goalson();

// Chooses built-in goal `index` (wrapping round), or a teacher's own; the
// attempt starts at the next reset.
void choosegoal(std::size_t index);
void chooseowngoal(const Goal &goal);

// Told by the key path: a reset starts the attempt afresh; a kick counts,
// unless it is the goal's setup kick (`setup`), which only sets the orbit
// the attempt starts from.
void goalnoted(const KeyResult &r, bool setup = false);

// The key of the setup kick a reset makes now: the goal's, while the goals
// are shown; null for none. The key path makes it right after the reset,
// through the same path as any key, so that everything that follows the
// keys (the readout's last kick, the arrow, the chart, the moment's
// recorder, a course page, the sound) sees it.
const char *goalsetupkick();

// Told after every step of the bodies.
void goalstepped();

} // namespace app
