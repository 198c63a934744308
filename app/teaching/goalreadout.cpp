#include "app/teaching/goalreadout.h"

namespace app {

Text measurename(Measure m) {
    switch (m) {
    case Measure::periapsis:
        return Text::periapsis;
    case Measure::apoapsis:
        return Text::apoapsis;
    case Measure::period:
        return Text::period;
    case Measure::eccentricity:
        return Text::eccentricity;
    case Measure::escape:
        break;
    }
    return Text::goalescapetarget;
}

std::string goalscore(const Goal &goal, const GoalRun &run) {
    const std::string par = goal.par > 0 ? std::to_string(goal.par) : "-";
    return run.kicks == 1 ? fill(Text::goalreachedone, {"1", par})
                          : fill(Text::goalreachedmany, {std::to_string(run.kicks), par});
}

std::vector<ReadoutLine> goallines(const GoalPlay &play) {
    const Goal &goal = play.goal();
    const GoalRun &run = play.run;
    std::vector<ReadoutLine> rows;
    const std::string title =
        play.own ? text(Text::goalowntitle)
                 : fill(Text::goaltitle,
                        {std::to_string(play.number()), std::to_string(builtingoals.size())});
    rows.push_back({Text::goaltitle, title, text(goal.sentence)});
    for (std::size_t i = 0; i < goal.count && i < maxtargets; ++i) {
        const Target &t = goal.targets[i];
        const TargetCheck &c = run.check.targets[i];
        const char *state = text(c.met ? Text::goalmet : Text::goalnotmet);
        if (t.measure == Measure::escape) {
            rows.push_back({Text::goaltarget, fill(Text::goalescapetarget, {state}), ""});
        } else {
            rows.push_back({Text::goaltarget,
                            fill(Text::goalnow, {text(measurename(t.measure)), sig3(c.now), state}),
                            fill(Text::goaltarget, {sig3(t.value), sig3(t.tolerance)})});
        }
    }
    rows.push_back(
        {Text::goalused, fill(Text::goalused, {std::to_string(run.kicks), sig3(run.dv)}), ""});
    if (goal.par > 0) {
        rows.push_back(
            {Text::goalpar, fill(Text::goalpar, {std::to_string(goal.par), sig3(goal.pardv)}), ""});
    }
    switch (run.status) {
    case GoalStatus::holding:
        rows.push_back({Text::goalholding, text(Text::goalholding), ""});
        break;
    case GoalStatus::reached:
        rows.push_back({Text::goalreachedmany, goalscore(goal, run), ""});
        break;
    case GoalStatus::collided:
        rows.push_back({Text::goalcollided, text(Text::goalcollided), ""});
        break;
    case GoalStatus::trying:
        break;
    }
    return rows;
}

} // namespace app
