/*
 * Takes a host page's messages from text to effect and gathers the demo's answers. takehostmessage
 * passes a text through the gate, the length check and readmessage into the inbox;
 * carryouthostmessages later empties the inbox and turns the messages into controls and keys.
 * Answers and refusals go through tell into the outbox, which takehostreplies hands over. The
 * state is held in variables of this file, and nothing is taken or told until openhostlink has
 * been called.
 */
#include "app/moments/hostlink.h"

#include "app/controls/commands.h"
#include "app/controls/locks.h"
#include "app/moments/momentplay.h"
#include "app/scene/views.h"
#include "app/teaching/goalplay.h"
#include "app/time/timecontrol.h"
#include "sim/bodies.h"
#include "sim/orbit.h"

#include <vector>

namespace app {

namespace {

bool open = false;
bool replaying = false;           // a host's moment is being replayed
unsigned long long goalstold = 0; // goalplay.reached when last told
MessageGate gate;
std::vector<HostMessage> inbox;
std::vector<std::string> outbox;

void tell(std::string text) {
    // When the outbox is full the newest text is the one lost; those already waiting keep their
    // place and order.
    if (open && outbox.size() < maxhostreplies) {
        outbox.push_back(std::move(text));
    }
}

void refuse(const char *reason) {
    tell(refusedmessage(reason));
}

// Queues `c` and carries it out at once, through the command queue.
void command(const Control &c) {
    // Dispatching straight after queueing means the next message, or the next view in a list, is
    // compared with the state this control has left behind.
    queuecontrol(c);
    dispatchkeys({});
}

// The built-in goal a message names by its number, 1 on; 0 for none.
std::size_t goalnumber(const std::string &id) {
    // Refusing a leading zero gives a goal one spelling: "3" is read, "03" is not. Two digits at
    // most also keep n below 100, so the sum cannot overflow.
    if (id.empty() || id.size() > 2 || id[0] == '0') {
        return 0;
    }
    std::size_t n = 0;
    for (const char c : id) {
        if (c < '0' || c > '9') {
            return 0;
        }
        n = n * 10 + static_cast<std::size_t>(c - '0');
    }
    return n <= builtingoals.size() ? n : 0;
}

Control viewcontrol(View v) {
    return {ControlKind::toggleview, nullptr, Speed::full, v};
}

// Why the message touches a locked control, or null.
const char *lockedfor(const HostMessage &m) {
    // Asks about the same control that carryout would use, before anything is changed.
    const bool islocked = [&] {
        switch (m.command) {
        case HostCommand::pause:
        case HostCommand::resume:
            return locked(Control{ControlKind::togglepause});
        case HostCommand::reset:
            return keylocked(resetkey);
        case HostCommand::kick:
            return keylocked(m.kick);
        case HostCommand::speed:
            return locked(Control{ControlKind::setspeed, nullptr, m.speed});
        case HostCommand::language:
            return locked(Control{ControlKind::setlanguage, nullptr, Speed::full, View::previews,
                                  m.language});
        case HostCommand::goal:
            return locked(viewcontrol(View::goals));
        case HostCommand::views:
            for (std::size_t v = 0; v < viewcount; ++v) {
                const View view = static_cast<View>(v);
                // Only views that would change count, so a locked view already in the state asked
                // for does not stop the message. One locked view that would change refuses the
                // whole list, and none of it is applied.
                if (m.views.on(view) != views.on(view) && locked(viewcontrol(view))) {
                    return true;
                }
            }
            return false;
        default:
            return false;
        }
    }();
    return islocked ? "a locked control" : nullptr;
}

void carryout(const HostMessage &m) {
    if (const char *why = lockedfor(m)) {
        refuse(why);
        return;
    }
    switch (m.command) {
    case HostCommand::pause:
        // The control is a toggle, so it is sent only when the state differs; a second pause would
        // otherwise set the demo running again.
        if (!timecontrol.paused()) {
            command({ControlKind::togglepause});
        }
        break;
    case HostCommand::resume:
        if (timecontrol.paused()) {
            command({ControlKind::togglepause});
        }
        break;
    case HostCommand::reset:
        command({ControlKind::key, resetkey});
        break;
    case HostCommand::kick:
        if (const Kick *k = findkick(m.kick)) {
            command({ControlKind::key, k->key});
        }
        break;
    case HostCommand::speed:
        command({ControlKind::setspeed, nullptr, m.speed});
        break;
    case HostCommand::views:
        for (std::size_t v = 0; v < viewcount; ++v) {
            const View view = static_cast<View>(v);
            // The list is the full state wanted, so a view that is on but not named is toggled
            // off. With preview on and "energy" asked for, both are toggled.
            if (m.views.on(view) != views.on(view)) {
                command(viewcontrol(view));
            }
        }
        break;
    case HostCommand::language:
        command({ControlKind::setlanguage, nullptr, Speed::full, View::previews, m.language});
        break;
    case HostCommand::moment:
        // While this is set notehostkey stays silent, so the kicks of the replayed moment are not
        // reported to the host as new ones.
        replaying = true;
        replaymoment(m.moment);
        replaying = false;
        break;
    case HostCommand::state:
        tell(statemessage(currentmoment()));
        break;
    case HostCommand::goal: {
        // A built-in goal by its number, shown and from its start, as
        // Next goal does.
        const std::size_t n = goalnumber(m.goal);
        if (n == 0) {
            refuse("no such goal");
            break;
        }
        // The message counts goals from 1 and choosegoal from 0: "3" picks index 2. The choice has
        // to come before the command below, which starts whichever goal is chosen.
        choosegoal(n - 1);
        // Showing the goals starts the chosen one; once shown, "1" does.
        command(views.on(View::goals) ? Control{ControlKind::key, resetkey}
                                      : viewcontrol(View::goals));
        break;
    }
    }
}

} // namespace

// Counts messages in windows that open with the first message after the last window has run out.
// If 61 arrive within a second of that first one, 60 are taken and the 61st is refused; further
// ones are dropped until a message comes at opened_ + window or later.
MessageGate::Verdict MessageGate::admit(double now) {
    // A time before opened_ means the clock has gone back; without the second test the gate could
    // stay shut until the clock caught up. The very low starting value of opened_ makes the first
    // message open a window.
    if (now >= opened_ + window || now < opened_) {
        opened_ = now;
        taken_ = 0;
        refused_ = false;
    }
    if (taken_ < burst) {
        ++taken_;
        return Verdict::take;
    }
    if (!refused_) {
        refused_ = true;
        return Verdict::refuse;
    }
    return Verdict::drop;
}

void openhostlink() {
    // open has to be set before tell, which discards texts while the link is closed. Taking over
    // the present count keeps goals reached earlier from being reported.
    open = true;
    goalstold = goalplay.reached;
    tell(readymessage());
}

bool hostlinkopen() {
    return open;
}

void takehostmessage(std::string_view text, std::size_t bytes, double now) {
    if (!open) {
        return;
    }
    // The gate comes before the length check and the parsing, so messages that turn out to be too
    // long or unreadable use up the allowance as well.
    switch (gate.admit(now)) {
    case MessageGate::Verdict::drop:
        return;
    case MessageGate::Verdict::refuse:
        refuse("too many messages");
        return;
    case MessageGate::Verdict::take:
        break;
    }
    // bytes is the length the message had, so a text of another size was not handed over whole and
    // must not be parsed as if it were complete.
    if (bytes > messagelength || text.size() != bytes) {
        refuse("a message too long");
        return;
    }
    const MessageRead r = readmessage(text);
    if (!r.message) {
        refuse(r.refused);
    } else if (inbox.size() >= maxhostmessages) {
        refuse("too many messages");
    } else {
        inbox.push_back(*r.message);
    }
}

void carryouthostmessages() {
    std::vector<HostMessage> now;
    // Swapping leaves the inbox empty before the first message is carried out, so the loop runs
    // over a list that a newly queued message cannot change.
    now.swap(inbox);
    for (const HostMessage &m : now) {
        carryout(m);
    }
}

void notehostkey(const KeyResult &r) {
    if (!open || replaying) {
        return;
    }
    if (r.reset) {
        tell(resetmessage());
    } else if (r.kick != nullptr) {
        // The orbit is worked out from the bodies as they stand now, so this has to be called
        // after the kick has been applied.
        tell(kickmessage(r.kick->key, sim::orbitelements(sim::m2, sim::m3)));
    }
}

std::vector<std::string> takehostreplies() {
    // The counter shows that a goal was reached since the last call, and it is noted even if the
    // status has moved on, as after a restart; such a goal is not told later. Several reached
    // between two calls give one message at most. As this runs before the outbox is emptied, the
    // goal goes out in the same batch, behind the kicks already waiting.
    if (goalplay.reached != goalstold) {
        goalstold = goalplay.reached;
        if (goalplay.run.status == GoalStatus::reached) {
            const Goal &g = goalplay.goal();
            const std::size_t n = goalplay.number();
            tell(goalmessage(n == 0 ? "own" : std::to_string(n), goalplay.run.kicks, g.par,
                             goalplay.run.dv));
        }
    }
    std::vector<std::string> out;
    out.swap(outbox);
    return out;
}

} // namespace app
