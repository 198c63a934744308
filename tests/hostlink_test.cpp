// The link with a host page: its messages act through the key path and the
// command queue as the panel does, the host is told each kick with its
// orbit, a refused message changes nothing, a locked control's message,
// key and button do nothing, and a flood is cut short.
#include "app/controls/locks.h"
#include "app/controls/panelfocus.h"
#include "app/controls/panelkeys.h"
#include "app/play/hostlink.h"
#include "app/play/momentplay.h"
#include "app/play/step.h"
#include "app/teaching/goalplay.h"
#include "messagecases.h"
#include "teaching_fixture.h"

#include "sim/orbit.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

using namespace app;

namespace {

class HostLink : public apptest::Teaching {
  protected:
    void SetUp() override {
        Teaching::SetUp();
        setlocks({});
        openhostlink();
        takehostreplies(); // "ready", and whatever an earlier test left
        now_ += 100.0;     // a fresh window of the flood gate
    }
    void TearDown() override {
        setlocks({});
        do { // nothing left waiting for the next test
            replayed();
            carryouthostmessages();
        } while (replayunderway());
        takehostreplies();
        Teaching::TearDown();
    }
    // Messages as the page hands them in, then carried out by the pacing call.
    void send(const std::vector<std::string> &texts) {
        for (const std::string &t : texts) {
            takehostmessage(t, t.size(), now_);
        }
        carryouthostmessages();
    }
    // The page's frames while a moment is replayed, until it has ended,
    // each piece as long as it may be; how many there were.
    static int replayed() {
        int pieces = 0;
        while (replaynextpiece([] { return false; })) {
            ++pieces;
        }
        return pieces;
    }
    static std::string msg(const std::string &fields) { return R"({"version":1,)" + fields + "}"; }
    // What the demo shows and would link to, all in one.
    static std::string state() {
        return writemoment(currentmoment()) + " lang " +
               std::to_string(static_cast<int>(language()));
    }
    // The page's clock, on from one test to the next as the gate is.
    static inline double now_ = 0.0;
};

Locks lockof(const char *list) {
    return *parselocks(list);
}

} // namespace

// Each command does what its control does, through the key path: the
// moment's recorder and the lesson see the kick, and the host is told its
// orbit; pause and resume say where time should stand, not a toggle.
TEST_F(HostLink, EachCommandActsThroughTheControlsPath) {
    send({msg(R"("type":"kick","kick":"up")")});
    EXPECT_EQ(currentmoment().kicks, (std::vector<MomentKick>{{0, "up"}}));
    EXPECT_EQ(lesson.tally.kicks, 1U);
    EXPECT_EQ(takehostreplies(),
              (std::vector<std::string>{kickmessage("up", sim::orbitelements(sim::m2, sim::m3))}));

    send({msg(R"("type":"pause")"), msg(R"("type":"pause")")});
    EXPECT_TRUE(timecontrol.paused());
    send({msg(R"("type":"resume")"), msg(R"("type":"resume")")});
    EXPECT_FALSE(timecontrol.paused());

    send({msg(R"("type":"speed","speed":"speed-4")"),
          msg(R"("type":"views","views":"vectors,energy")"),
          msg(R"("type":"language","language":"fr")")});
    EXPECT_EQ(timecontrol.speed(), Speed::times4);
    Views want;
    want.set(View::vectors, true);
    want.set(View::energy, true);
    EXPECT_EQ(views, want);
    EXPECT_EQ(language(), Language::fr);
    send({msg(R"("type":"views","views":"preview")")});
    Views previews;
    previews.set(View::previews, true);
    EXPECT_EQ(views, previews);

    send({msg(R"("type":"reset")")});
    EXPECT_TRUE(currentmoment().kicks.empty());
    EXPECT_EQ(takehostreplies(), (std::vector<std::string>{resetmessage()}));
}

// The state asked for is the text Copy link gives, and setting that
// moment reopens it exactly, without telling its replayed kicks one by
// one. The commands come in order: a state asked for after a kick has it.
TEST_F(HostLink, TheStateAskedForReopensTheSameMoment) {
    send({msg(R"("type":"kick","kick":"left")")});
    for (int i = 0; i < 40; ++i) {
        afterpacing();
    }
    send({msg(R"("type":"kick","kick":"down")"), msg(R"("type":"state")")});
    const std::vector<std::string> replies = takehostreplies();
    ASSERT_EQ(replies.size(), 3U);
    const std::string link = writemoment(currentmoment());
    EXPECT_EQ(replies[2], statemessage(currentmoment()));
    const sim::Body m3 = sim::m3;

    press("1");
    takehostreplies();
    send({msg(R"("type":"moment","moment":")" + link + "\"")});
    replayed();
    EXPECT_EQ(writemoment(currentmoment()), link);
    EXPECT_EQ(sim::m3.pos.x, m3.pos.x);
    EXPECT_EQ(sim::m3.vel.y, m3.vel.y);
    EXPECT_EQ(takehostreplies(), std::vector<std::string>{}) << "the replay is not told";
}

// A refused message changes nothing and is answered with its reason.
TEST_F(HostLink, ARefusedMessageChangesNothing) {
    press("up");
    takehostreplies();
    const std::string before = state();
    const struct {
        std::string text;
        const char *reason;
    } cases[] = {
        {msg(R"("type":"kick","kick":"up","x":1)"), "an unknown field"},
        {msg(R"("type":"speed","speed":"fast")"), "no such speed"},
        {msg(R"("type":"moment","moment":"s=1")"), "not a moment"},
        {R"({"type":"reset"})", "no version"},
        {"<img src=x onerror=alert(1)>", "not an object"},
        {msg(R"("type":"goal","goal":"circle")"), "no such goal"},
        {msg(R"("type":"goal","goal":")" + std::to_string(maxgoalid + 1) + "\""), "no such goal"},
        {msg(R"("type":"goal","goal":"03")"), "no such goal"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        send({c.text});
        EXPECT_EQ(state(), before);
        EXPECT_EQ(takehostreplies(), (std::vector<std::string>{refusedmessage(c.reason)}));
    }
    // Cut short on the way in: longer than a message may be.
    takehostmessage("{", messagelength + 1, now_);
    carryouthostmessages();
    EXPECT_EQ(state(), before);
    EXPECT_EQ(takehostreplies(), (std::vector<std::string>{refusedmessage("a message too long")}));
}

// Each message of every type is refused while any one of the controls its
// row puts it under is locked, and changes nothing.
TEST_F(HostLink, EveryMessageIsRefusedUnderEachOfItsLocks) {
    views.set(View::vectors, true); // a views message turns something off too
    for (const WrittenMessage &c : writtenmessages()) {
        const std::vector<Control> under = messagetype(c.want.command).lockedunder(c.want, views);
        for (const Control &control : under) {
            const std::optional<std::size_t> row = lockrow(control);
            ASSERT_TRUE(row) << c.text;
            SCOPED_TRACE(std::string(c.text) + " under " + panelcontrols[*row].id);
            Locks l;
            l.set(*row);
            setlocks(l);
            const std::string before = state();
            send({c.text});
            EXPECT_EQ(takehostreplies(),
                      (std::vector<std::string>{refusedmessage("a locked control")}));
            EXPECT_EQ(state(), before);
        }
    }
    setlocks({});
}

// A locked control does nothing however it is asked: its message is
// refused, its key and its queued command do nothing, the Tab ring passes
// it over. What is not locked works on.
TEST_F(HostLink, ALockedControlDoesNothingHoweverAsked) {
    setlocks(lockof("up,reset,speeds,energy"));
    const std::string before = state();
    const std::vector<std::string> refusedones = {
        msg(R"("type":"kick","kick":"up")"), msg(R"("type":"reset")"),
        msg(R"("type":"speed","speed":"speed-1/4")"), msg(R"("type":"views","views":"energy")")};
    for (const std::string &t : refusedones) {
        SCOPED_TRACE(t);
        send({t});
        EXPECT_EQ(takehostreplies(),
                  (std::vector<std::string>{refusedmessage("a locked control")}));
    }
    dispatchkeys({"up", "1"});
    queuecontrol({ControlKind::key, "up"});
    queuecontrol({ControlKind::setspeed, nullptr, Speed::quarter});
    queuecontrol({ControlKind::toggleview, nullptr, Speed::full, View::energy});
    dispatchkeys({});
    EXPECT_EQ(state(), before);
    EXPECT_EQ(lesson.tally.kicks, 0U);

    send({msg(R"("type":"kick","kick":"down")")});
    dispatchkeys({"left"});
    EXPECT_EQ(lesson.tally.kicks, 2U);

    // The Tab ring: from Down (1) back past Up (0) to the last control;
    // forward from Right (3) past the reset (4) to Whole orbit.
    EXPECT_EQ(movefocus(shifttabkey, 1).focus, static_cast<int>(panelcontrols.size()) - 1);
    EXPECT_EQ(movefocus(tabkey, 3).focus, 5);
    EXPECT_EQ(movefocus(tabkey, -1).focus, 1);
    for (std::size_t i = 0; i < panelcontrols.size(); ++i) {
        int f = static_cast<int>(i);
        f = movefocus(tabkey, f).focus;
        EXPECT_FALSE(locked(static_cast<std::size_t>(f))) << "ringed " << panelcontrols[f].id;
    }
}

// Ten thousand messages in one second: no more than a burst is taken, the
// host hears "too many messages" once, and nothing grows with the flood.
// The next second is heard again.
TEST_F(HostLink, AFloodIsCutShort) {
    const std::string kickup = msg(R"("type":"kick","kick":"up")");
    for (int i = 0; i < 10000; ++i) {
        takehostmessage(kickup, kickup.size(), now_ + i * 1e-5);
    }
    carryouthostmessages();
    EXPECT_EQ(lesson.tally.kicks, static_cast<unsigned long long>(MessageGate::burst));
    const std::vector<std::string> replies = takehostreplies();
    ASSERT_EQ(replies.size(), static_cast<std::size_t>(MessageGate::burst) + 1);
    EXPECT_EQ(std::count(replies.begin(), replies.end(), refusedmessage("too many messages")), 1);

    send({}); // nothing left over
    EXPECT_EQ(lesson.tally.kicks, static_cast<unsigned long long>(MessageGate::burst));
    now_ += MessageGate::window;
    send({kickup});
    EXPECT_EQ(lesson.tally.kicks, static_cast<unsigned long long>(MessageGate::burst) + 1);

    // While the pacing call does not come (a hidden page), what waits is
    // bounded too: the messages over it are refused, their refusals kept
    // in order behind them up to the bound on the replies.
    takehostreplies();
    for (int second = 1; second <= 20; ++second) {
        for (int i = 0; i < MessageGate::burst; ++i) {
            takehostmessage(kickup, kickup.size(), now_ + second + i * 1e-5);
        }
    }
    const unsigned long long before = lesson.tally.kicks;
    carryouthostmessages();
    EXPECT_EQ(lesson.tally.kicks - before, maxhostmessages);
    EXPECT_EQ(takehostreplies().size(), maxhostreplies);
}

// The gate: a burst a window, one refusal, then silence until the next.
TEST(MessageGateTest, TheGateOpensAfreshEachWindow) {
    MessageGate g;
    using V = MessageGate::Verdict;
    for (int i = 0; i < MessageGate::burst; ++i) {
        ASSERT_EQ(g.admit(5.0 + i * 0.001), V::take);
    }
    EXPECT_EQ(g.admit(5.5), V::refuse);
    EXPECT_EQ(g.admit(5.6), V::drop);
    EXPECT_EQ(g.admit(5.99), V::drop);
    EXPECT_EQ(g.admit(6.0), V::take);
    EXPECT_EQ(g.admit(1.0), V::take) << "a clock that went back opens a new window";
}

// A goal chosen by its number is shown and started, as Next goal does it;
// reaching it tells the host once, with the kicks, the par and the |Δv|.
TEST_F(HostLink, AGoalChosenByNumberIsToldWhenReached) {
    send({msg(R"("type":"goal","goal":"1")")});
    EXPECT_TRUE(views.on(View::goals));
    EXPECT_EQ(goalplay.number(), 1U);
    EXPECT_EQ(takehostreplies(), std::vector<std::string>{resetmessage()});

    send({msg(R"("type":"kick","kick":"up")")});
    takehostreplies();
    for (int i = 0; i < 5000 && goalplay.run.status != GoalStatus::reached; ++i) {
        afterpacing();
    }
    ASSERT_EQ(goalplay.run.status, GoalStatus::reached);
    EXPECT_EQ(takehostreplies(), std::vector<std::string>{goalmessage("1", 1, 1, 2.0)});
    afterpacing();
    EXPECT_EQ(takehostreplies(), std::vector<std::string>{}) << "told once";

    setlocks(lockof("goals"));
    send({msg(R"("type":"goal","goal":"2")")});
    EXPECT_EQ(goalplay.number(), 1U);
    EXPECT_EQ(takehostreplies(), std::vector<std::string>{refusedmessage("a locked control")});
    setview(View::goals, false);
}

// A moment of a million steps is replayed in pieces, as a link's is: the
// pacing call only begins it, each pass of the page's frames takes one
// piece (a chunk when the piece's time is up at once, never more than the
// cap when it never is), the messages after it wait for its end, and it
// ends in the very state the whole replay reaches.
TEST_F(HostLink, AMomentIsReplayedInPiecesBetweenTheFrames) {
    const std::string link = "k=10u,500000d;s=1000000;p=1;r=1;v=0000";
    replaymoment(*parsemoment(link));
    const sim::Body whole = sim::m3;
    press("1");
    takehostreplies();

    send({msg(R"("type":"moment","moment":")" + link + "\""), msg(R"("type":"state")")});
    const ReplayRecord before = replayrecord();
    ASSERT_EQ(replayunderway(), ReplayFrom::host);
    EXPECT_EQ(replayrecord().pieces, before.pieces) << "the pacing call took no step of it";
    EXPECT_EQ(takehostreplies(), std::vector<std::string>{}) << "the state waits for the replay";

    for (int i = 0; i < 10; ++i) {
        ASSERT_TRUE(replaynextpiece([] { return true; }));
        EXPECT_EQ(replayrecord().laststeps, replaychunk);
    }
    const int pieces = replayed();
    EXPECT_GE(pieces, (momentsteps - 10 * replaychunk) / replaypiecesteps);
    EXPECT_LE(replayrecord().moststeps, replaypiecesteps);
    EXPECT_EQ(replayunderway(), std::nullopt);
    EXPECT_EQ(sim::m3.pos.x, whole.pos.x);
    EXPECT_EQ(sim::m3.vel.y, whole.vel.y);

    carryouthostmessages();
    EXPECT_EQ(takehostreplies(), std::vector<std::string>{statemessage(*parsemoment(link))})
        << "answered once replayed, not kick by kick";
}

// A burst of moments costs one replay: each later moment replaces the one
// under way, whether it came in the same pass or while the replay ran, and
// the messages between two moments are refused, in their order. The steps
// replayed are one moment's, and the demo ends in the last moment's state.
TEST_F(HostLink, ABurstOfMomentsReplaysOnlyTheLast) {
    const auto momentat = [](int i) {
        return "k=" + std::to_string(i) + "u;s=1000000;p=1;r=1;v=0000";
    };
    std::vector<std::string> burst;
    for (int i = 1; i <= MessageGate::burst; ++i) {
        burst.push_back(msg(R"("type":"moment","moment":")" + momentat(i) + "\""));
    }
    burst[30] = msg(R"("type":"state")"); // a burst as large as the gate takes
    send(burst);
    EXPECT_EQ(takehostreplies(),
              std::vector<std::string>{refusedmessage("replaced by a later moment")});

    long long steps = 0;
    const auto piece = [&steps] {
        const bool going = replaynextpiece([] { return false; });
        steps += replayrecord().laststeps;
        return going;
    };
    ASSERT_TRUE(piece());
    // A later one while the replay runs: it starts afresh, the state asked
    // for before it refused, the one after it answered at the end.
    const std::string last = "k=7u;s=300000;p=1;r=1;v=0000";
    for (const std::string &t :
         {msg(R"("type":"state")"), msg(R"("type":"moment","moment":")" + last + "\""),
          msg(R"("type":"state")")}) {
        takehostmessage(t, t.size(), now_ + MessageGate::window);
    }
    steps = 0;
    while (piece()) {
    }
    EXPECT_EQ(steps, 300000) << "the last moment's steps, from its start";
    carryouthostmessages();
    EXPECT_EQ(writemoment(currentmoment()), last);
    EXPECT_EQ(takehostreplies(),
              (std::vector<std::string>{refusedmessage("replaced by a later moment"),
                                        statemessage(*parsemoment(last))}));
}

// Choosing a goal by its number always starts it, whatever is locked and
// whether the goals were shown: the attempt from its start (no kick yet,
// not reached), the goal's setup kick made, the host told of the reset.
// The reset is part of choosing the goal, not the learner's reset key.
TEST_F(HostLink, AGoalChosenByNumberIsStartedWhateverIsLocked) {
    press("1");
    const sim::Vec3 start = sim::m3.vel;
    for (const char *lock : {"", "reset", "reset,up,down"}) {
        for (const bool shown : {false, true}) {
            for (const std::size_t goal : {std::size_t{1}, std::size_t{4}}) {
                SCOPED_TRACE(std::string("lock ") + lock + (shown ? ", shown" : "") + ", goal " +
                             std::to_string(goal));
                setlocks({});
                setview(View::goals, shown);
                press("1");
                press("up"); // an attempt under way, far from its start
                for (int i = 0; i < 200; ++i) {
                    afterpacing();
                }
                takehostreplies();
                if (*lock != '\0') {
                    setlocks(lockof(lock));
                }
                send({msg(R"("type":"goal","goal":")" + std::to_string(goal) + "\"")});
                // The reset, and a goal's setup kick as the kick it is.
                std::vector<std::string> told{resetmessage()};
                if (const char *setup =
                        builtingoals[*goalplace(static_cast<unsigned>(goal))].setup) {
                    told.push_back(kickmessage(setup, sim::orbitelements(sim::m2, sim::m3)));
                }
                EXPECT_EQ(takehostreplies(), told);
                EXPECT_TRUE(views.on(View::goals));
                EXPECT_EQ(goalplay.number(), goal);
                EXPECT_EQ(goalplay.run.kicks, 0U);
                EXPECT_NE(goalplay.run.status, GoalStatus::reached);
                EXPECT_FALSE(goalplay.run.check.met);
                EXPECT_EQ(currentmoment().step, 0);
                EXPECT_TRUE(currentmoment().kicks.empty()); // the setup kick is the goal's
                const bool setup =
                    builtingoals[*goalplace(static_cast<unsigned>(goal))].setup != nullptr;
                EXPECT_EQ(sim::m3.vel.x == start.x && sim::m3.vel.y == start.y, !setup)
                    << "the setup kick";
            }
        }
    }
    setlocks({});
    setview(View::goals, false);
}

// The answers go out in the order of the messages they answer, a message
// refused on its way in (unreadable, too long, over the burst) after the
// answer to one before it.
TEST_F(HostLink, AnswersKeepTheOrderOfTheirMessages) {
    const std::string state = msg(R"("type":"state")");
    send({state, "{", state, msg(R"("type":"kick","kick":"sideways")"), state});
    const std::string now = statemessage(currentmoment());
    EXPECT_EQ(takehostreplies(),
              (std::vector<std::string>{now, refusedmessage("not an object"), now,
                                        refusedmessage("no such kick"), now}));

    now_ += MessageGate::window;
    std::vector<std::string> burst(MessageGate::burst, state);
    burst.push_back(state);
    send(burst);
    std::vector<std::string> want(MessageGate::burst, now);
    want.push_back(refusedmessage("too many messages"));
    EXPECT_EQ(takehostreplies(), want);
}

// A message's limits count characters, not bytes: a message of Chinese
// characters as long as a message may be is read whole; one more is too
// long. The page hands in its UTF-8 bytes, up to four a character.
TEST_F(HostLink, AMessagesLengthIsCountedInCharacters) {
    const std::string zh = "\xe4\xb8\xad"; // 中
    std::string pad;
    const std::string head = msg(R"("type":"kick","kick":"up","x":")");
    while (head.size() + pad.size() / 3 + 2 < messagelength) {
        pad += zh;
    }
    for (const std::size_t more : {std::size_t{0}, std::size_t{1}}) {
        std::string text = head + pad;
        for (std::size_t i = 0; i < more; ++i) {
            text += zh;
        }
        text += "\"}";
        SCOPED_TRACE(more);
        send({text});
        EXPECT_EQ(takehostreplies(), (std::vector<std::string>{refusedmessage(
                                         more == 0 ? "an unknown field" : "a message too long")}));
    }
}

// `views` names the views on, the sound and the goals among them; every
// view it does not name is turned off, the sound and the goals too.
// Showing the goals starts the chosen one, as the Goals box does.
TEST_F(HostLink, ViewsTurnsOnWhatItNamesAndOffAllElse) {
    send({msg(R"("type":"views","views":"sound,goals,energy")")});
    Views on;
    on.set(View::sound, true);
    on.set(View::goals, true);
    on.set(View::energy, true);
    EXPECT_EQ(views, on);
    EXPECT_EQ(takehostreplies(), std::vector<std::string>{resetmessage()}) << "the goal started";
    send({msg(R"("type":"views","views":"preview")")});
    Views previews;
    previews.set(View::previews, true);
    EXPECT_EQ(views, previews) << "the sound and the goals off, not named";
}
