// The messages a page that embeds the demo (a course page, a learning
// platform) and the demo send each other: plain JSON objects, each with
// the protocol's version and its type. Reading and writing them touch
// nothing else; hostlink.h carries them out. docs/embedding.md lists them.
//
// From the host page, for example:
//   {"version":1,"type":"kick","kick":"up"}
//   {"version":1,"type":"pause"}  "resume", "reset", "state" (answered with the moment's text)
//   {"version":1,"type":"speed","speed":"speed-1/4"}  a speed's id in panelcontrols.h
//   {"version":1,"type":"views","views":"preview,energy"}  the views on, all others off
//        (by the names of viewrows.h's rows: the sound and the goals too)
//   {"version":1,"type":"language","language":"de"}
//   {"version":1,"type":"moment","moment":"k=120u;s=450;p=1;r=1;v=1000"}
//   {"version":1,"type":"goal","goal":"3"}   a built-in goal by its number
//
// A message is read strictly: an object of at most `messagefields`
// fields, each named once, with nothing nested; UTF-8 throughout, texts
// without escapes or control characters; every field its type needs and no
// other. Anything
// else is refused with one of the fixed reasons below, which never quote
// the message.
#pragma once

#include "app/controls/panelcontrols.h"
#include "app/moments/moment.h"
#include "app/scene/views.h"
#include "app/texts/texts.h"
#include "app/time/timecontrol.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace sim {
struct OrbitElements;
}

namespace app {

inline constexpr int messageversion = 1;
// Limits on what a message may hold, in characters (Unicode code points
// of its UTF-8; a message that is not UTF-8 is refused): the whole
// message, and a text in it other than a moment (a moment's text:
// momentlength).
inline constexpr std::size_t messagelength = 4096;
inline constexpr std::size_t messagefields = 8;
inline constexpr std::size_t messagetext = 64;
// The most bytes a message of messagelength characters may take.
inline constexpr std::size_t messagebytes = 4 * messagelength;

// The message types a host page sends, each a row of messagetypes() in
// this order; what each does is carryout's case in hostlink.cpp.
enum class HostCommand { pause, resume, reset, kick, speed, views, language, moment, state, goal };

struct HostMessage {
    HostCommand command = HostCommand::state;
    std::string kick; // "up", "down", "left" or "right"
    Speed speed = Speed::full;
    Views views;
    Language language = Language::en;
    Moment moment;
    std::string goal; // a goal's id: lower-case letters, digits and hyphens
    bool operator==(const HostMessage &) const = default;
};

// One message type a host page sends: how it is read and written, and the
// controls whose lock refuses it. The reader, the writer and hostlink.cpp's
// lock are all made from these rows.
struct MessageType {
    HostCommand command;
    std::string_view type;  // its "type"
    std::string_view field; // the one field it needs (named as it), or none
    std::size_t longest;    // the most characters of that field's text
    // Reads the field's text into `m`: null, or the reason it is refused.
    // Null for a type without a field.
    const char *(*read)(std::string_view value, HostMessage &m);
    // The field's text in its one written form; null without a field.
    std::string (*write)(const HostMessage &m);
    // The controls of panelcontrols.h whose lock refuses `m` while the
    // views `now` are shown: none for one no lock stops (a moment's
    // replay and the state are not controls, locks.h).
    std::vector<Control> (*lockedunder)(const HostMessage &m, const Views &now);
};

// Every message type, one row each, in HostCommand's order.
std::span<const MessageType> messagetypes();
const MessageType &messagetype(HostCommand c);

// A message read: the command, or the reason it was refused.
struct MessageRead {
    std::optional<HostMessage> message;
    const char *refused = nullptr; // one of the fixed reasons, null when read
};

MessageRead readmessage(std::string_view text);

// What every message is written with: its head, the protocol's version
// and the type ({"version":1,"type":"kick"), then each text field
// (,"kick":"up"), then "}".
std::string messagehead(std::string_view type);
std::string textfield(std::string_view name, std::string_view value);

// The demo's own messages to the host page.
std::string readymessage();
// A kick made, with the orbit it gave (an open orbit has no apoapsis or
// period: null).
std::string kickmessage(const char *key, const sim::OrbitElements &orbit);
std::string resetmessage();
// A goal reached: its number ("own" for a teacher's own goal), the kicks it
// took, its par (0 for none) and their total |Δv|.
std::string goalmessage(std::string_view goal, unsigned kicks, unsigned par, double dv);
std::string refusedmessage(const char *reason);
std::string statemessage(const Moment &m);

} // namespace app
