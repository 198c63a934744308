#include "app_fixture.h"

#include "app/frame/announcements.h"
#include "app/frame/describe.h"
#include "app/scene/sound.h"
#include "app/teaching/lesson.h"
#include "app/teaching/readout.h"
#include "app/time/timecontrol.h"
#include "liveplay.h"
#include "sim/integrator.h"
#include "sim/orbit.h"

#include <cmath>
#include <map>
#include <string>
#include <vector>

using namespace app;
using apptest::Started;

namespace {

// A closed orbit with round figures, and an open one.
sim::OrbitElements closedorbit() {
    sim::OrbitElements el;
    el.bound = true;
    el.energy = -28.0;
    el.a = 17.9;
    el.e = 0.44;
    el.periapsis = 10.004;
    el.apoapsis = 25.7049;
    el.period = 14.96;
    return el;
}

sim::OrbitElements openorbit() {
    sim::OrbitElements el;
    el.bound = false;
    el.energy = 3.0;
    el.a = -170.0;
    el.e = 1.06;
    el.periapsis = 10.0;
    el.apoapsis = HUGE_VAL;
    el.period = HUGE_VAL;
    return el;
}

FrameView start() {
    FrameView s;
    s.orbit = closedorbit();
    return s;
}

// `s` on a larger orbit: the apoapsis and the period up, the periapsis kept.
FrameView raised(FrameView s) {
    s.orbit.apoapsis = 40.2;
    s.orbit.period = 24.13;
    return s;
}

// `s` after `n` kicks, the last one of key `key`.
FrameView kicked(FrameView s, const char *key, unsigned long long n = 1) {
    s.tally.kicks += n;
    s.tally.resetlast = false;
    s.tally.lastkick = findkick(key);
    return s;
}

FrameView reset(FrameView s) {
    ++s.tally.resets;
    s.tally.resetlast = true;
    return s;
}

} // namespace

TEST(AnnouncementsTest, WhatEachChangeSays) {
    struct Case {
        const char *what;
        FrameView before, now;
        std::string said;
    };
    FrameView moved = start(); // the values move on, nothing happens
    moved.orbit.periapsis = 9.99;
    moved.orbit.apoapsis = 25.8;
    FrameView open = kicked(start(), "up");
    open.orbit = openorbit();
    open.escaping = true;
    FrameView frozen = start();
    frozen.frozen = true;
    FrameView escaping = start();
    escaping.orbit = openorbit();
    escaping.escaping = true;
    FrameView paused = start();
    paused.paused = true;
    FrameView quarter = start();
    quarter.speed = Speed::quarter;
    FrameView sixteenth = start();
    sixteenth.speed = Speed::sixteenth;
    FrameView fast = start();
    fast.speed = Speed::times16;
    FrameView resetandkick = kicked(reset(start()), "up");
    FrameView kickandreset = reset(kicked(start(), "up"));
    FrameView pauseandslow = paused;
    pauseandslow.speed = Speed::quarter;

    FrameView lowered = kicked(start(), "down", 3);
    lowered.orbit.periapsis = 6.5;
    lowered.orbit.period = 11.2;
    FrameView wider = escaping;
    wider.orbit.periapsis = 12.0;

    const Case cases[] = {
        {"nothing", start(), start(), ""},
        {"moving values only", start(), moved, ""},
        {"a kick", start(), raised(kicked(start(), "up")),
         "Prograde kick. Apoapsis rose from 25.7 to 40.2; periapsis stays 10.0; period from 15.0 "
         "to 24.1."},
        {"another kick, changing nothing shown", kicked(start(), "left"),
         kicked(kicked(start(), "left"), "left"),
         "Inward kick. Apoapsis stays 25.7; periapsis stays 10.0; period stays 15.0."},
        {"several kicks in one frame, the periapsis first", start(), lowered,
         "3 kicks, the last retrograde. Periapsis fell from 10.0 to 6.50; apoapsis stays 25.7; "
         "period from 15.0 to 11.2."},
        {"a kick onto an open orbit", start(), open,
         "Prograde kick. Periapsis stays 10.0; the orbit is now open and the test body will not "
         "come back."},
        {"a kick along an open orbit", escaping, kicked(wider, "right"),
         "Outward kick. Periapsis rose from 10.0 to 12.0; the orbit stays open."},
        {"a kick of a frozen pair", frozen, kicked(frozen, "right"),
         "Outward kick. The bodies stay frozen. Press 1 to reset."},
        {"a reset", raised(kicked(start(), "up")), reset(kicked(start(), "up")),
         "Reset to the start orbit. Apoapsis fell from 40.2 to 25.7; periapsis stays 10.0; "
         "period from 24.1 to 15.0."},
        {"a reset of an escaping body", escaping, reset(start()),
         "Reset to the start orbit. The orbit is closed: periapsis 10.0, apoapsis 25.7, period "
         "15.0."},
        {"a reset after the collision", frozen, reset(start()),
         "Reset to the start orbit. The orbit is closed: periapsis 10.0, apoapsis 25.7, period "
         "15.0."},
        {"a reset, then a kick", start(), raised(resetandkick),
         "Reset to the start orbit. Prograde kick. Apoapsis rose from 25.7 to 40.2; periapsis "
         "stays 10.0; period from 15.0 to 24.1."},
        {"a kick, then a reset", raised(start()), kickandreset,
         "Prograde kick. Reset to the start orbit. Apoapsis fell from 40.2 to 25.7; periapsis "
         "stays 10.0; period from 24.1 to 15.0."},
        {"the collision", start(), frozen, text(Text::collisionbanner)},
        {"still frozen", frozen, frozen, ""},
        {"an escape", start(), escaping, text(Text::escapebanner)},
        {"still escaping", escaping, escaping, ""},
        {"pause", start(), paused, "Paused: time stands still."},
        {"resume", paused, start(), "Running again."},
        {"a step while paused", paused, paused, ""},
        {"quarter speed", start(), quarter, "Quarter speed."},
        {"sixteenth speed", quarter, sixteenth, "Sixteenth speed."},
        {"full speed", sixteenth, start(), "Full speed."},
        {"sixteen times speed", start(), fast, "Sixteen times speed."},
        {"pause and a speed at once", start(), pauseandslow,
         "Paused: time stands still. Quarter speed."},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(announce(c.before, c.now).text(), c.said) << c.what;
    }
}

TEST(AnnouncementsTest, MergedWithinOneSecond) {
    const FrameView s = start();
    FrameView paused = s;
    paused.paused = true;
    FrameView higher = raised(kicked(kicked(s, "up"), "up"));
    higher.orbit.apoapsis = 61.0;
    higher.orbit.period = 40.0;
    const Announcement kick = announce(s, raised(kicked(s, "up")));
    const Announcement pause = announce(s, paused);
    const Announcement kick2 = announce(raised(kicked(s, "up")), higher);

    AnnouncementQueue q;
    EXPECT_EQ(q.take(0.0), "");
    q.add(kick, 10.0);
    q.add(Announcement{}, 10.2); // nothing: ignored
    q.add(pause, 10.5);
    EXPECT_EQ(q.take(10.0), "");
    EXPECT_EQ(q.take(10.99), "");
    EXPECT_EQ(q.take(11.0), "Prograde kick. Apoapsis rose from 25.7 to 40.2; periapsis stays "
                            "10.0; period from 15.0 to 24.1. Paused: time stands still.");
    EXPECT_EQ(q.take(11.5), ""); // said once

    // A later kick makes the earlier change stale: the change is told once,
    // from the orbit before the first kick to the orbit after the last.
    q.add(kick, 20.0);
    q.add(kick2, 20.3);
    EXPECT_EQ(q.take(21.0), "Prograde kick. Prograde kick. Apoapsis rose from 25.7 to 61.0; "
                            "periapsis stays 10.0; period from 15.0 to 40.0.");

    // A reset too, and the collision.
    // A kick and the reset back within the second: nothing changed.
    q.add(kick, 30.0);
    q.add(announce(raised(kicked(s, "up")), reset(kicked(s, "up"))), 30.9);
    EXPECT_EQ(q.take(31.0), "Prograde kick. Reset to the start orbit. Apoapsis stays 25.7; "
                            "periapsis stays 10.0; period stays 15.0.");
    FrameView frozen = s;
    frozen.frozen = true;
    q.add(kick, 40.0);
    q.add(announce(s, frozen), 40.1);
    EXPECT_EQ(q.take(41.0), std::string("Prograde kick. ") + text(Text::collisionbanner));

    // A window opens with the first message after a quiet spell.
    q.add(pause, 50.0);
    EXPECT_EQ(q.take(51.0), "Paused: time stands still.");
    q.add(announce(paused, s), 51.4);
    EXPECT_EQ(q.take(52.0), "");
    EXPECT_EQ(q.take(52.4), "Running again.");

    // Flushed, what waits is said at once, and only once.
    q.add(pause, 60.0);
    EXPECT_EQ(q.flush(), "Paused: time stands still.");
    EXPECT_EQ(q.take(61.0), "");
    EXPECT_EQ(q.flush(), "");
}

// What the panels show, taken from the program's frame: a pause, a speed
// and the volume set through their own doors are said, as each is shown.
TEST_F(Started, TheTimeControlsAndTheVolumeAnnouncedFromTheProgram) {
    auto state = [] {
        FrameStore store;
        return takeframe({640, 480, true, 0.0, 150.0, 1.0F}, store);
    };
    const FrameView before = state();
    timecontrol.pause();
    timecontrol.setspeed(Speed::quarter);
    soundsettings.volume = 60;
    EXPECT_EQ(announce(before, state()).text(),
              "Paused: time stands still. Quarter speed. Volume 60 %.");
    timecontrol.resume();
    timecontrol.setspeed(Speed::full);
    soundsettings.volume = before.volume;
    EXPECT_EQ(announce(before, state()).text(), "");
}

// The tally counts the key commands that took effect: kicks that changed
// the velocity and resets, not other keys; the state taken from the program
// then gives the readout's figures.
TEST_F(Started, KeyTallyAndTheKickAnnouncedFromTheProgram) {
    const KeyTally at = lesson.tally;
    auto state = [] {
        FrameStore store;
        return takeframe({640, 480, true, 0.0, 150.0, 1.0F}, store);
    };
    const FrameView before = state();
    press("key65"); // "A": no command
    press("key32"); // Space
    EXPECT_EQ(lesson.tally.kicks, at.kicks);
    EXPECT_EQ(lesson.tally.resets, at.resets);
    EXPECT_EQ(announce(before, state()).text(), "");

    auto figures = [] {
        const Readout r =
            makereadout(sim::orbitelements(sim::m2, sim::m3), lesson, 150.0, sim::isfrozen());
        std::map<std::string, std::string> figure;
        for (const ReadoutLine &l : r.lines) {
            figure[l.label] = l.value;
        }
        return figure;
    };
    std::map<std::string, std::string> was = figures();
    press("up");
    EXPECT_EQ(lesson.tally.kicks, at.kicks + 1);
    std::map<std::string, std::string> figure = figures();
    const std::string said = announce(before, state()).text();
    EXPECT_EQ(said, "Prograde kick. Apoapsis rose from " + was["apoapsis"] + " to " +
                        figure["apoapsis"] + "; periapsis stays " + figure["periapsis"] +
                        "; period from " + was["period"] + " to " + figure["period"] + ".");
    EXPECT_EQ(figure["periapsis"], "10.0");
    EXPECT_EQ(figure["apoapsis"], "25.7");

    const FrameView kickedstate = state();
    press("1");
    EXPECT_EQ(lesson.tally.resets, at.resets + 1);
    EXPECT_TRUE(lesson.tally.resetlast);
    EXPECT_EQ(announce(kickedstate, state()).text(),
              "Reset to the start orbit. Apoapsis fell from 25.7 to " + was["apoapsis"] +
                  "; periapsis stays 10.0; period from " + figure["period"] + " to " +
                  was["period"] + ".");
}

// The sound: the volume as it is set, a missing device once, and the order
// the previews' tones are heard in (the longest period lowest, an open
// orbit lowest of all); nothing while sound is off or has no device.
TEST_F(Started, TheSoundIsAnnounced) {
    struct Case {
        const char *what;
        void (*change)(FrameView &);
        const char *said;
    };
    const Case cases[] = {
        {"louder", [](FrameView &s) { s.volume = 60; }, "Volume 60 %."},
        {"silent", [](FrameView &s) { s.volume = 0; }, "Volume 0 %."},
        {"no device", [](FrameView &s) { s.nodevice = true; }, "No sound device"},
        {"the previews",
         [](FrameView &s) {
             ++s.sound.previewplays;
             s.sound.previewperiods = {20.0, 4.0, 0.0, 20.0};
         },
         "The previews from the lowest tone (the largest orbit) to the highest: Left, Up, Right, "
         "Down."},
        {"the previews, sound off",
         [](FrameView &s) {
             s.views.set(View::sound, false);
             ++s.sound.previewplays;
         },
         ""},
        {"the previews, no device",
         [](FrameView &s) {
             s.nodevice = true;
             ++s.sound.previewplays;
         },
         "No sound device"},
        {"sound switched off", [](FrameView &s) { s.views.set(View::sound, false); }, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        FrameView before = start();
        before.views.set(View::sound, true);
        before.volume = 50;
        FrameView now = before;
        c.change(now);
        EXPECT_EQ(announce(before, now).text(), c.said);
    }
}

// A frame taken before a kick and read after it (in the page, between two
// drawn frames) announces nothing: its count of keys is the one its orbit
// was taken with. The next frame then says the kick with the new orbit.
TEST_F(Started, AFrameTakenBeforeAKickDoesNotSayItWithTheOldOrbit) {
    FrameStore store;
    const FrameView early = takeframe({640, 480, true, 0.0, 150.0, 1.0F}, store);
    const FrameView before = early;
    press("up");
    EXPECT_EQ(announce(before, early).text(), "");
    const FrameView late = takeframe({640, 480, true, 0.1, 150.0, 1.0F}, store);
    const Readout r = makereadout(late.orbit, lesson, 150.0, false);
    const std::string said = announce(before, late).text();
    EXPECT_NE(said.find(readoutvalue(r, Text::apoapsis)), std::string::npos) << said;
}

// Whatever door a change comes through (a key, a panel's control, a course
// page's message, a link's moment, steps of the loop), the frame taken
// after it shows it: the announcement from the frame before to it says it,
// and Describe of it tells it. The frame before still says and describes
// what it showed: it holds its values, it does not read the program's.
TEST(AnnouncementsTest, EachDoorsChangeIsSaidFromTheFramesTakenAroundIt) {
    using apptest::liveplay::Door;
    auto message = [](HostCommand command, Speed speed = Speed::full, const char *kick = "") {
        HostMessage m;
        m.command = command;
        m.speed = speed;
        m.kick = kick;
        return writemessage(m);
    };
    const struct {
        const char *what;
        std::vector<Door> doors;
        const char *link; // a moment's text, opened as the address opens it
        const char *said, *described;
    } cases[] = {
        {"a kick's key",
         {{Door::key, "up"}},
         nullptr,
         "Prograde kick. Apoapsis rose from 10.0 to 25.7",
         "It is near periapsis."},
        {"the reset key after a kick",
         {{Door::key, "up"}, {Door::steps, "", 300}, {Door::key, "1"}},
         nullptr,
         "Reset to the start orbit.",
         "Time 0.00"},
        {"the pause button",
         {{Door::panel, "pause"}},
         nullptr,
         "Paused: time stands still.",
         "stopped at speed 1"},
        {"a speed button",
         {{Door::panel, "speed-1/4"}},
         nullptr,
         "Quarter speed.",
         "running at speed 1/4"},
        {"the louder button", {{Door::panel, "louder"}}, nullptr, "Volume ", ""},
        {"the goals shown",
         {{Door::panel, "goals"}},
         nullptr,
         "The goal now: Goal 1 of 7. Raise the far side",
         "The goal now: Goal 1 of 7."},
        {"the next goal",
         {{Door::panel, "goals"}, {Door::panel, "nextgoal"}},
         nullptr,
         "The goal now: Goal 2 of 7.",
         "The goal now: Goal 2 of 7."},
        {"a page's kick",
         {{Door::message, message(HostCommand::kick, Speed::full, "up")}},
         nullptr,
         "Prograde kick.",
         "It is near periapsis."},
        {"a page's pause",
         {{Door::message, message(HostCommand::pause)}},
         nullptr,
         "Paused: time stands still.",
         "stopped"},
        {"a page's speed",
         {{Door::message, message(HostCommand::speed, Speed::times16)}},
         nullptr,
         "Sixteen times speed.",
         "running at speed \xC3\x97"
         "16"},
        {"a page's goal",
         {{Door::message, apptest::liveplay::message(apptest::liveplay::goalmessage("4"))}},
         nullptr,
         "The goal now: Goal 4 of 7.",
         "The goal now: Goal 4 of 7."},
        {"a link's moment",
         {},
         "k=0u;s=150;p=1;r=4;v=00001;g=3",
         "The goal now: Goal 3 of 7.",
         "stopped at speed 1/4"},
        {"steps of the loop", {{Door::steps, "", 150}}, nullptr, "", "Time 3.00"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        apptest::freshstart();
        openhostlink();
        takehostreplies();
        FrameStore store;
        const FrameView before = takeframe({640, 480, true, 0.0, 150.0, 1.0F}, store);
        const std::string describedbefore = describe(before);
        apptest::liveplay::Play play(1);
        for (const Door &d : c.doors) {
            play.open(d);
        }
        if (c.link != nullptr) {
            const std::optional<Moment> m = parsemoment(c.link);
            ASSERT_TRUE(m);
            replaymoment(*m);
        }
        const FrameView now = takeframe({640, 480, true, 0.1, 150.0, 1.0F}, store);
        const std::string said = announce(before, now).text();
        if (*c.said == '\0') {
            EXPECT_EQ(said, "");
        } else {
            EXPECT_NE(said.find(c.said), std::string::npos) << said;
        }
        const std::string described = describe(now);
        EXPECT_NE(described.find(c.described), std::string::npos) << described;
        EXPECT_EQ(announce(before, before).text(), "");
        EXPECT_EQ(describe(before), describedbefore);
        takehostreplies();
    }
    apptest::freshstart();
}
