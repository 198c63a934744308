#include "app/play/hostlink.h"

#include "app/controls/locks.h"
#include "app/play/commands.h"
#include "app/play/momentplay.h"
#include "app/scene/viewrows.h"
#include "app/teaching/goalplay.h"
#include "app/time/timecontrol.h"
#include "sim/bodies.h"
#include "sim/orbit.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace app {

namespace {

bool open = false;
unsigned long long goalstold = 0; // goalplay.reached when last told
MessageGate gate;

// What waits for the pacing call, in the order it came: a message to
// carry out, or the refusal of one refused on its way in, so that every
// answer goes out in the order of the messages it answers.
struct Waiting {
    std::optional<HostMessage> message;
    const char *refusal = nullptr;
};
std::vector<Waiting> inbox;
std::size_t inboxmessages = 0; // of inbox, the messages
std::vector<std::string> outbox;

void tell(std::string text) {
    if (open && outbox.size() < maxhostreplies) {
        outbox.push_back(std::move(text));
    }
}

void refuse(const char *reason) {
    tell(refusedmessage(reason));
}

// A message refused on its way in: told at once when nothing waits before
// it, else after what waits.
void refuseonway(const char *reason) {
    if (inbox.empty()) {
        refuse(reason);
    } else if (inbox.size() < maxhostreplies) {
        inbox.push_back({std::nullopt, reason});
    }
}

bool hostreplaying() {
    return replayunderway() == ReplayFrom::host;
}

// Queues `c` and carries it out at once, through the command queue.
void command(const Control &c) {
    queuecontrol(c);
    dispatchkeys({});
}

// The place in builtingoals of the goal a message names by its number
// (goals.h), or none.
std::optional<std::size_t> goalbynumber(const std::string &id) {
    if (id.empty() || id.size() > 6 || id[0] == '0') {
        return std::nullopt;
    }
    unsigned n = 0;
    for (const char c : id) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        n = n * 10 + static_cast<unsigned>(c - '0');
    }
    return goalplace(n);
}

Control viewcontrol(View v) {
    return {ControlKind::toggleview, nullptr, Speed::full, v};
}

// Why the message touches a locked control (its row's, message.h), or null.
const char *lockedfor(const HostMessage &m) {
    for (const Control &c : messagetype(m.command).lockedunder(m, views)) {
        if (locked(c)) {
            return "a locked control";
        }
    }
    return nullptr;
}

// What each message type does: a new type fails to build until it has
// its case here (and its row in message.cpp).
void carryout(const HostMessage &m) {
    if (const char *why = lockedfor(m)) {
        refuse(why);
        return;
    }
    switch (m.command) {
    case HostCommand::pause:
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
        for (const ViewRow &r : viewrows) {
            if (m.views.on(r.view) != views.on(r.view)) {
                command(viewcontrol(r.view));
            }
        }
        break;
    case HostCommand::language:
        command({ControlKind::setlanguage, nullptr, Speed::full, View::previews, m.language});
        break;
    case HostCommand::moment:
        // Replayed in pieces between the frames, as a link's moment is;
        // the messages after it wait for it to end.
        beginreplay(m.moment, ReplayFrom::host);
        break;
    case HostCommand::state:
        tell(statemessage(currentmoment()));
        break;
    case HostCommand::goal: {
        const std::optional<std::size_t> place = goalbynumber(m.goal);
        if (!place) {
            refuse("no such goal");
            break;
        }
        startgoal(*place); // shown and from its start, as Next goal does
        break;
    }
    }
}

} // namespace

MessageGate::Verdict MessageGate::admit(double now) {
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
    switch (gate.admit(now)) {
    case MessageGate::Verdict::drop:
        return;
    case MessageGate::Verdict::refuse:
        refuseonway("too many messages");
        return;
    case MessageGate::Verdict::take:
        break;
    }
    if (bytes > messagebytes || text.size() != bytes) {
        refuseonway("a message too long");
        return;
    }
    MessageRead r = readmessage(text);
    if (!r.message) {
        refuseonway(r.refused);
    } else if (inboxmessages >= maxhostmessages || inbox.size() >= maxhostreplies) {
        refuseonway("too many messages");
    } else {
        inbox.push_back({std::move(r.message), nullptr});
        ++inboxmessages;
    }
}

void carryouthostmessages() {
    // The last moment waiting: it replaces a replay under way, and the
    // messages before it are overtaken.
    std::size_t last = inbox.size();
    for (std::size_t i = 0; i < inbox.size(); ++i) {
        if (inbox[i].message && inbox[i].message->command == HostCommand::moment) {
            last = i;
        }
    }
    std::size_t i = 0;
    for (; i < inbox.size(); ++i) {
        const Waiting &w = inbox[i];
        if (!w.message) {
            refuse(w.refusal);
            continue;
        }
        if (hostreplaying()) {
            if (last == inbox.size() || i > last) {
                break; // waits for the replay to end
            }
            if (w.message->command != HostCommand::moment) {
                refuse("replaced by a later moment");
                --inboxmessages;
                continue;
            }
        }
        carryout(*w.message);
        --inboxmessages;
    }
    inbox.erase(inbox.begin(), inbox.begin() + static_cast<std::ptrdiff_t>(i));
}

bool replaynextpiece(const std::function<bool()> &spent) {
    if (hostreplaying()) {
        carryouthostmessages(); // a later moment replaces this one; all else waits
    }
    return replaypiece(spent);
}

void notehostkey(const KeyResult &r) {
    if (!open || replaykeys()) {
        return;
    }
    if (r.reset) {
        tell(resetmessage());
    } else if (r.kick != nullptr) {
        tell(kickmessage(r.kick->key, sim::orbitelements(sim::m2, sim::m3)));
    }
}

std::vector<std::string> takehostreplies() {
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
