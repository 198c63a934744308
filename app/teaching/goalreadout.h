// The goal's progress as text, for the drawn panel and the page's table:
// which goal and its sentence, each target against the orbit now, the
// kicks and their |Δv| used, the par, and how the attempt stands.
#pragma once

#include "app/teaching/goalplay.h"
#include "app/teaching/readout.h"

#include <string>
#include <vector>

namespace app {

// The rows, each a label and its value (empty where the label says it
// all): the title ("Goal 3 of 7") with the sentence; one row a target, the
// orbit's value and whether it is met ("periapsis 4.70: not yet") with the
// target ("goal 3.50 ± 1.50"); the kicks used, the par (for a built-in
// goal), and the status, if any.
std::vector<ReadoutLine> goallines(const GoalPlay &play);

// "Reached in 2 kicks (par 1).": the score of a run that reached `goal`.
std::string goalscore(const Goal &goal, const GoalRun &run);

// What the readout calls measure `m` ("periapsis").
Text measurename(Measure m);

} // namespace app
