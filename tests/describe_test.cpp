// What Describe says and the screen summary: where the body is, its orbit,
// the time and the views, in every language.
#include "app_fixture.h"

#include "app/frame/describe.h"
#include "app/frame/frameview.h"
#include "app/play/step.h"
#include "app/scene/scene.h"
#include "app/teaching/goalplay.h"
#include "app/texts/texts.h"

#include <array>
#include <cmath>
#include <numbers>
#include <string>

using namespace app;
using apptest::Started;

namespace {

// An ellipse from 10 to 25.7, the body at `distance` and true anomaly `nu`.
FrameView on(double distance, double nu) {
    // The figures are set by hand and not worked out from each other, with extra digits so that
    // rounding shows: 10.004 is expected as 10.0, 25.7049 as 25.7 and the period 14.96 as 15.0.
    FrameView s;
    s.orbit.bound = true;
    s.orbit.e = 0.44;
    s.orbit.a = 17.85;
    s.orbit.periapsis = 10.004;
    s.orbit.apoapsis = 25.7049;
    s.orbit.period = 14.96;
    s.orbit.distance = distance;
    // In radians. The expected texts follow its sign: 0.3 is going out, -2.9 is coming in, and
    // exactly pi, the turning point, counts as coming in.
    s.orbit.trueanomaly = nu;
    s.simtime = 3.0;
    return s;
}

// Holds the program's language for one scope. The destructor sets English and not the language
// found before, so nesting two of these would leave the outer scope in English.
class InLanguage {
  public:
    explicit InLanguage(Language l) { setlanguage(l); }
    ~InLanguage() { setlanguage(Language::en); }
    // A copy's destructor would switch back to English while the first object still needs its
    // language.
    InLanguage(const InLanguage &) = delete;
    InLanguage &operator=(const InLanguage &) = delete;
};

} // namespace

TEST(DescribeTest, WhatDescribeSaysOfEachState) {
    const std::string closed = "The orbit is closed: periapsis 10.0, apoapsis 25.7, period 15.0.";
    const std::string running = "Time 3.00, running at speed 1. No views on.";
    // Starts from the ellipse and overrides what an open orbit changes; the periapsis stays
    // 10.004. The infinite apoapsis and period must not reach the text, which gives the periapsis
    // alone.
    FrameView open = on(40.0, 2.0);
    open.orbit.bound = false;
    open.orbit.e = 1.2;
    open.orbit.apoapsis = HUGE_VAL;
    open.orbit.period = HUGE_VAL;
    FrameView openatperiapsis = open;
    openatperiapsis.orbit.distance = 10.5;
    openatperiapsis.orbit.trueanomaly = -0.1;
    // The orbit is still marked as bound here, yet the expected text has neither distance nor
    // orbit: the collision takes their place. The time sentence stays, and says running because
    // paused is not set.
    FrameView frozen = on(0.5, 0.0);
    frozen.frozen = true;
    FrameView pausedfast = on(18.0, 1.5);
    pausedfast.paused = true;
    // The expected text writes this speed as the UTF-8 bytes of the multiplication sign and then
    // 4. Its literal is split between them, because a hex escape takes in every hex digit that
    // follows and would swallow the 4.
    pausedfast.speed = Speed::times4;
    pausedfast.views.set(View::previews, true);
    pausedfast.views.set(View::vectors, true);
    FrameView circular = on(10.0, 0.5);
    // The apsides keep 10.0 and 25.7, so the small eccentricity alone has to bring the words about
    // a circle. They replace both the direction and the nearness to periapsis, although the
    // distance is 10.0.
    circular.orbit.e = 0.001;
    FrameView goal = on(18.0, 1.5);
    goal.goal.shown = true;
    goal.goal.said = "Goal: reach apoapsis 30.";
    const struct {
        const char *what;
        FrameView state;
        std::string said;
    } cases[] = {
        {"near periapsis, going out", on(10.5, 0.3),
         "The test body is at distance 10.5, going out. It is near "
         "periapsis. " +
             closed + " " + running},
        {"near apoapsis, coming in", on(25.0, -2.9),
         "The test body is at distance 25.0, coming in. It is near "
         "apoapsis. " +
             closed + " " + running},
        {"at apoapsis itself, turning in", on(25.7, std::numbers::pi),
         "The test body is at distance 25.7, coming in. It is near "
         "apoapsis. " +
             closed + " " + running},
        {"between the apsides", on(18.0, 1.5),
         "The test body is at distance 18.0, going out. " + closed + " " + running},
        {"an open orbit", open,
         "The test body is at distance 40.0, going out. The orbit is open: "
         "periapsis 10.0; the test body will not come back. " +
             running},
        {"an open orbit, coming in to periapsis", openatperiapsis,
         "The test body is at distance 10.5, coming in. It is near "
         "periapsis. The orbit is open: periapsis 10.0; the test body will not come back. " +
             running},
        {"frozen", frozen, "The bodies have collided and are frozen. Press 1 to reset. " + running},
        {"paused at four times, two views on", pausedfast,
         "The test body is at distance 18.0, going out. " + closed +
             " Time 3.00, stopped at speed \xC3\x97"
             "4. Views on: Preview kicks, Vectors."},
        {"a nearly circular orbit", circular,
         "The test body is at distance 10.0, on a nearly circular orbit. " + closed + " " +
             running},
        {"with a goal", goal,
         "The test body is at distance 18.0, going out. " + closed + " " + running +
             " Goal: reach apoapsis 30."},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(describe(c.state), c.said) << c.what;
    }
}

// Every language fills every placeholder, with its own decimal separator.
TEST(DescribeTest, EveryLanguageFillsItsPlaceholders) {
    // Paused and with a view on, so that the sentences for stopped time and for the list of views
    // are filled too. The open orbit below covers the other orbit sentence.
    FrameView s = on(10.5, 0.3);
    s.paused = true;
    s.views.set(View::energy, true);
    FrameView open = on(40.0, 2.0);
    open.orbit.bound = false;
    open.orbit.apoapsis = HUGE_VAL;
    open.orbit.period = HUGE_VAL;
    for (const LanguageInfo &info : languages) {
        SCOPED_TRACE(info.code);
        // Must come before the calls below, which use the current language. It ends with each turn
        // of the loop, so the next language starts from English.
        const InLanguage in(info.id);
        // A string and not a char: adding a char to a literal such as "10" would move the pointer
        // instead of joining the text.
        const std::string decimal(1, info.decimal);
        for (const FrameView &state : {s, open}) {
            const std::string said = describe(state);
            EXPECT_EQ(said.find('{'), std::string::npos) << said;
            // The distance, and the apoapsis or the periapsis of the open orbit.
            for (const std::string &figure :
                 state.orbit.bound
                     ? std::array<std::string, 2>{"10" + decimal + "5", "25" + decimal + "7"}
                     : std::array<std::string, 2>{"40" + decimal + "0", "10" + decimal + "0"}) {
                EXPECT_NE(said.find(figure), std::string::npos) << said;
            }
            // Time has two decimals where distances have one: 3.0 becomes 3.00, or 3,00 with a
            // comma as separator.
            EXPECT_NE(said.find("3" + decimal + "00"), std::string::npos) << said;
        }
        // The label is looked up while the language is still set, so both sides are in the same
        // one.
        EXPECT_NE(describe(s).find(text(Text::energyview)), std::string::npos);
        const ScreenSummary summary = summarise(s);
        for (const std::string *part :
             {&summary.playarea, &summary.controls, &summary.details, &summary.hint}) {
            // One paragraph each, every placeholder filled.
            EXPECT_FALSE(part->empty());
            EXPECT_EQ(part->find('{'), std::string::npos) << *part;
            EXPECT_EQ(part->find('\n'), std::string::npos) << *part;
        }
    }
}

// The summary's hint and play area follow the state.
TEST(DescribeTest, TheSummaryFollowsTheState) {
    FrameView open = on(40.0, 2.0);
    open.orbit.bound = false;
    FrameView frozen = on(0.5, 0.0);
    frozen.frozen = true;
    FrameView paused = on(10.5, 0.3);
    paused.paused = true;
    // Copied after the pause is set, so the two states differ in the previews alone. At the same
    // place near periapsis, the paused state is first pointed to the previews, and with them on
    // gets the periapsis hint.
    FrameView previews = paused;
    previews.views.set(View::previews, true);
    FrameView vectors = on(18.0, 1.5);
    vectors.views.set(View::vectors, true);
    const struct {
        const char *what;
        FrameView state;
        Text hint;
        bool previewsshown, vectorsshown;
    } cases[] = {
        {"running near periapsis", on(10.5, 0.3), Text::pagehintperiapsis, false, false},
        {"running near apoapsis", on(25.0, -2.9), Text::pagehintapoapsis, false, false},
        {"running between", on(18.0, 1.5), Text::pagehintpreview, false, false},
        {"paused, previews off", paused, Text::pagehintpreview, false, false},
        {"paused with the previews", previews, Text::pagehintperiapsis, true, false},
        {"the vectors on", vectors, Text::pagehintpreview, false, true},
        {"open", open, Text::pagehintreset, false, false},
        {"frozen", frozen, Text::pagehintreset, false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const ScreenSummary s = summarise(c.state);
        EXPECT_EQ(s.hint, text(c.hint));
        EXPECT_EQ(s.details, describe(c.state));
        // Comparing two truth values also fails when the paragraph appears in a state that should
        // not have it.
        EXPECT_EQ(s.playarea.find(text(Text::pageplaypreviews)) != std::string::npos,
                  c.previewsshown);
        EXPECT_EQ(s.playarea.find(text(Text::pageplayvectors)) != std::string::npos,
                  c.vectorsshown);
    }
}

// Taken from the program: the start circle, then a prograde kick, which
// leaves the body at periapsis going out.
TEST_F(Started, DescribeTakesTheProgramsState) {
    // Each call takes a new frame with an empty store, so no numbers kept from an earlier frame
    // can reach the text, even though the time passed in stays 0.0.
    auto said = [] {
        FrameStore store;
        return describe(takeframe({640, 480, true, 0.0, 150.0, 1.0F}, store));
    };
    EXPECT_NE(said().find("on a nearly circular orbit"), std::string::npos) << said();
    press("up");
    const std::string kicked = said();
    EXPECT_NE(kicked.find("going out. It is near periapsis. The orbit is closed: periapsis 10.0, "
                          "apoapsis 25.7"),
              std::string::npos)
        << kicked;
    EXPECT_NE(kicked.find("running at speed 1"), std::string::npos) << kicked;
}

// With the goals shown, Describe ends with the goal, and with its score
// once it is reached.
TEST_F(Started, DescribeSaysTheGoalAndItsScore) {
    auto said = [] {
        FrameStore store;
        return describe(takeframe({640, 480, true, 0.0, 150.0, 1.0F}, store));
    };
    EXPECT_EQ(said().find("The goal now"), std::string::npos) << said();
    choosegoal(*goalplace(1));
    // A copy to change and hand back through setviews; it is used again at the end to switch the
    // goals off.
    Views v = views;
    v.set(View::goals, true);
    setviews(v);
    // Resets to the start circle with the goal already chosen, so the single kick below is the
    // whole attempt.
    press("1");
    EXPECT_NE(said().find("The goal now: Goal 1 of 7. Raise the far side"), std::string::npos)
        << said();
    press("up");
    // The goal is reached after the orbit has been held for a lap, so steps must run after the
    // kick. A lap of about 15 time units is some 750 steps of 0.02; the limit of 5000 leaves over
    // six laps and ends the loop if the goal is never reached, which the next check then reports.
    for (int i = 0; i < 5000 && goalplay.run.status != GoalStatus::reached; ++i) {
        afterpacing();
    }
    EXPECT_NE(said().find("Reached in 1 kick (par 1)."), std::string::npos) << said();
    // The views belong to the program and not to this test, so the goals are switched off again as
    // they were found.
    v.set(View::goals, false);
    setviews(v);
}
