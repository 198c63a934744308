/*
 * Turns a host page's JSON text into a checked HostMessage, or into a fixed reason for refusing
 * it, and writes the JSON objects that go back. readmessage bounds and validates the bytes first,
 * lets ObjectReader split them into fields, then picks a row of the table and hands that row's
 * reader the one text the type needs. The same table, built and checked at compile time, supplies
 * the writers and the controls whose lock applies. The parsed fields are views into the caller's
 * text. Outgoing messages are joined from messagehead, any fields and a closing brace.
 */
#include "app/moments/message.h"

#include "app/controls/keys.h"
#include "app/controls/panelcontrols.h"
#include "app/scene/viewrows.h"
#include "sim/orbit.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <optional>
#include <vector>

namespace app {

namespace {

// One field of the object as it stands: a text or a whole number.
struct Field {
    // Name and text are views into the message being read, so a Field must not outlive it. A text
    // leaves number at 0, a number leaves text empty, and istext says which to use.
    std::string_view name;
    std::string_view text; // a text's characters, without the quotes
    long long number = 0;
    bool istext = false;
};

// The characters (Unicode code points) of a UTF-8 text, or none for one
// that is not UTF-8: a stray or missing continuation byte, an overlong
// form, a surrogate, or beyond U+10FFFF.
std::optional<std::size_t> characters(std::string_view text) {
    // Each round consumes one whole character: the lead byte sets how many bytes must follow, and
    // n counts rounds rather than bytes. For C3 A9, more is 1, so i moves by 2 and n by 1.
    std::size_t n = 0;
    for (std::size_t i = 0; i < text.size(); ++n) {
        const auto c = static_cast<unsigned char>(text[i]);
        std::size_t more = 0;
        unsigned char low = 0x80, high = 0xBF; // the range of the byte after the first
        if (c < 0x80) {
            more = 0;
        } else if (c >= 0xC2 && c <= 0xDF) {
            more = 1;
        } else if (c >= 0xE0 && c <= 0xEF) {
            more = 2;
            // The second byte's range is narrowed here: after E0 anything below A0 would be
            // overlong (E0 80 80 for U+0000), and after ED anything above 9F would be a surrogate
            // (ED A0 80 for U+D800).
            low = c == 0xE0 ? 0xA0 : 0x80;
            high = c == 0xED ? 0x9F : 0xBF;
        } else if (c >= 0xF0 && c <= 0xF4) {
            more = 3;
            // F0 needs at least 90, or the form is overlong; F4 stops at 8F, because F4 8F BF BF
            // is U+10FFFF, the last code point.
            low = c == 0xF0 ? 0x90 : 0x80;
            high = c == 0xF4 ? 0x8F : 0xBF;
        } else {
            return std::nullopt;
        }
        if (text.size() - i - 1 < more) {
            return std::nullopt;
        }
        for (std::size_t k = 1; k <= more; ++k) {
            const auto b = static_cast<unsigned char>(text[i + k]);
            if (b < (k == 1 ? low : 0x80) || b > (k == 1 ? high : 0xBF)) {
                return std::nullopt;
            }
        }
        i += more + 1;
    }
    return n;
}

bool space(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The object's fields, or the reason it is not one this reader takes.
class ObjectReader {
  public:
    explicit ObjectReader(std::string_view text) : text_(text) {}

    // One pass from left to right, returning null for success or the reason at the first thing out
    // of place. Fields already in the vector count against the limit, so the caller passes an
    // empty one.
    const char *read(std::vector<Field> &fields) {
        skip();
        if (!take('{')) {
            return "not an object";
        }
        skip();
        if (take('}')) {
            return end();
        }
        // A comma leads back to here, where a name must follow, so a trailing comma as in {"a":1,}
        // is refused by string().
        while (true) {
            if (fields.size() == messagefields) {
                return "too many fields";
            }
            Field f;
            skip();
            if (const char *why = string(f.name)) {
                return why;
            }
            for (const Field &seen : fields) {
                if (seen.name == f.name) {
                    return "a field named twice";
                }
            }
            skip();
            if (!take(':')) {
                return "not an object";
            }
            skip();
            if (at_ < text_.size() && text_[at_] == '"') {
                f.istext = true;
                if (const char *why = string(f.text)) {
                    return why;
                }
            } else if (at_ < text_.size() && (text_[at_] == '{' || text_[at_] == '[')) {
                return "a nested value";
            } else if (!number(f.number)) {
                return "a value of the wrong type";
            }
            fields.push_back(f);
            skip();
            if (take('}')) {
                return end();
            }
            if (!take(',')) {
                return "not an object";
            }
        }
    }

  private:
    void skip() {
        while (at_ < text_.size() && space(text_[at_])) {
            ++at_;
        }
    }
    bool take(char c) {
        if (at_ < text_.size() && text_[at_] == c) {
            ++at_;
            return true;
        }
        return false;
    }
    const char *end() {
        skip();
        return at_ == text_.size() ? nullptr : "not an object";
    }
    // A text in quotes: printable characters (any beyond ASCII too), no
    // escapes.
    const char *string(std::string_view &out) {
        if (!take('"')) {
            return "not an object";
        }
        const std::size_t start = at_;
        while (at_ < text_.size() && text_[at_] != '"') {
            // Unsigned, because a plain char may be negative for bytes from 0x80 up and would then
            // count as below 0x20.
            const auto c = static_cast<unsigned char>(text_[at_]);
            if (c == '\\' || c < 0x20 || c == 0x7F) {
                return "an escape or control character in a text";
            }
            ++at_;
        }
        if (at_ == text_.size()) {
            return "not an object";
        }
        out = text_.substr(start, at_ - start);
        ++at_;
        return nullptr;
    }
    // A whole number from 0 to 999999, plain digits; anything else that
    // JSON allows (a sign, a fraction, true, null) is of the wrong type here.
    bool number(long long &out) {
        const std::size_t start = at_;
        out = 0;
        // Six digits at most, so out cannot overflow. A seventh digit stays unread and fails the
        // last check of this method: 1234567 stops before the 7, which is no separator.
        while (at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9' && at_ - start < 6) {
            out = out * 10 + (text_[at_++] - '0');
        }
        const std::size_t len = at_ - start;
        // No digits at all covers a sign, true and null; 0 alone passes while 07 does not, as in
        // JSON.
        if (len == 0 || (len > 1 && text_[start] == '0')) {
            return false;
        }
        // The number must end here: 12.5 stops at the point and is refused. Reaching the end of
        // the text passes, and read() then refuses it for want of a brace or comma.
        return at_ == text_.size() || space(text_[at_]) || text_[at_] == ',' || text_[at_] == '}';
    }

    std::string_view text_;
    std::size_t at_ = 0;
};

// The row of the table of kind `kind` whose id is `id`, or null.
const PanelControl *row(ControlKind kind, std::string_view id) {
    for (const PanelControl &c : panelcontrols) {
        if (c.control.kind == kind && id == c.id) {
            return &c;
        }
    }
    return nullptr;
}

bool goalid(std::string_view id) {
    // Only the form is checked, not whether such a goal exists. The allowed characters need no
    // escaping in JSON, which lets goalmessage write an accepted id as it is.
    if (id.empty() || id.size() > 32) {
        return false;
    }
    for (const char c : id) {
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-')) {
            return false;
        }
    }
    return true;
}

// The id of the row that queues `c`, "?" for none.
std::string idof(const Control &c) {
    const PanelControl *row = findcontrol(c);
    return row != nullptr ? row->id : "?";
}

Control speedcontrol(Speed s) {
    // Filled by position, with a null key before the speed; a change to the order of Control's
    // members has to be followed here and in the two functions below.
    return {ControlKind::setspeed, nullptr, s};
}
Control languagecontrol(Language l) {
    return {ControlKind::setlanguage, nullptr, Speed::full, View::previews, l};
}
Control viewcontrol(View v) {
    return {ControlKind::toggleview, nullptr, Speed::full, v};
}

// How each field is read, written and locked, in the rows' order below.

const char *readkick(std::string_view value, HostMessage &m) {
    if (findkick(value) == nullptr) {
        return "no such kick";
    }
    m.kick = std::string(value);
    return nullptr;
}
std::string writekick(const HostMessage &m) {
    return m.kick;
}

const char *readspeed(std::string_view value, HostMessage &m) {
    if (const PanelControl *c = row(ControlKind::setspeed, value)) {
        m.speed = c->control.speed;
        return nullptr;
    }
    return "no such speed";
}
std::string writespeed(const HostMessage &m) {
    return idof(speedcontrol(m.speed));
}

const char *readviews(std::string_view value, HostMessage &m) {
    // Collected apart from m and stored at the end, so a list refused halfway changes nothing. An
    // empty text skips the loop and is read as a list naming no view.
    Views seen;
    while (!value.empty()) {
        const std::size_t comma = value.find(',');
        const std::string_view id = value.substr(0, comma);
        const std::optional<View> view = viewnamed(id);
        if (!view) {
            return "no such view";
        }
        if (seen.on(*view)) {
            return "a view named twice";
        }
        seen.set(*view, true);
        if (comma == std::string_view::npos) {
            break;
        }
        value = value.substr(comma + 1);
        // A comma with nothing after it would end the loop as if the list were complete, so it is
        // refused here.
        if (value.empty()) {
            return "no such view";
        }
    }
    m.views = seen;
    return nullptr;
}
std::string writeviews(const HostMessage &m) {
    std::string on;
    // Written in the order of viewrows, so the same set of views gives the same text however the
    // message listed them.
    for (const ViewRow &r : viewrows) {
        if (m.views.on(r.view)) {
            if (!on.empty()) {
                on += ',';
            }
            on += r.name;
        }
    }
    return on;
}

const char *readlanguage(std::string_view value, HostMessage &m) {
    if (const PanelControl *c = row(ControlKind::setlanguage, value)) {
        m.language = c->control.language;
        return nullptr;
    }
    return "no such language";
}
std::string writelanguage(const HostMessage &m) {
    return idof(languagecontrol(m.language));
}

const char *readmoment(std::string_view value, HostMessage &m) {
    if (const std::optional<Moment> moment = parsemoment(value)) {
        m.moment = *moment;
        return nullptr;
    }
    return "not a moment";
}
std::string writemomenttext(const HostMessage &m) {
    return app::writemoment(m.moment);
}

const char *readgoal(std::string_view value, HostMessage &m) {
    if (!goalid(value)) {
        return "no such goal";
    }
    m.goal = std::string(value);
    return nullptr;
}
std::string writegoal(const HostMessage &m) {
    return m.goal;
}

std::vector<Control> nolock(const HostMessage &, const Views &) {
    return {};
}
std::vector<Control> pauselock(const HostMessage &, const Views &) {
    // Pause and resume share the one toggle, so its lock refuses both, whichever way it would
    // turn.
    return {{ControlKind::togglepause}};
}
std::vector<Control> resetlock(const HostMessage &, const Views &) {
    return {{ControlKind::key, resetkey}};
}
std::vector<Control> kicklock(const HostMessage &m, const Views &) {
    const Kick *k = findkick(m.kick);
    return {{ControlKind::key, k != nullptr ? k->key : nullptr}};
}
std::vector<Control> speedlock(const HostMessage &m, const Views &) {
    return {speedcontrol(m.speed)};
}
// Each view the message turns on or off.
std::vector<Control> viewslock(const HostMessage &m, const Views &now) {
    std::vector<Control> out;
    // Only differences count: with preview shown, a message for preview and energy yields the
    // toggle for energy alone, so the lock of a view that stays as it is does not matter.
    for (const ViewRow &r : viewrows) {
        if (m.views.on(r.view) != now.on(r.view)) {
            out.push_back(viewcontrol(r.view));
        }
    }
    return out;
}
std::vector<Control> languagelock(const HostMessage &m, const Views &) {
    return {languagecontrol(m.language)};
}
// Choosing a goal is the Goals view's: its reset is part of choosing it.
std::vector<Control> goallock(const HostMessage &, const Views &) {
    return {viewcontrol(View::goals)};
}

// Each command's row: one case each, so that a command without its row
// fails to build (-Wswitch under -Werror). Past the last command, none.
constexpr MessageType rowof(HostCommand c) {
    using H = HostCommand;
    switch (c) {
    case H::pause:
        return {c, "pause", "", 0, nullptr, nullptr, pauselock};
    case H::resume:
        return {c, "resume", "", 0, nullptr, nullptr, pauselock};
    case H::reset:
        return {c, "reset", "", 0, nullptr, nullptr, resetlock};
    case H::kick:
        return {c, "kick", "kick", messagetext, readkick, writekick, kicklock};
    case H::speed:
        return {c, "speed", "speed", messagetext, readspeed, writespeed, speedlock};
    case H::views:
        return {c, "views", "views", messagetext, readviews, writeviews, viewslock};
    case H::language:
        return {c, "language", "language", messagetext, readlanguage, writelanguage, languagelock};
    case H::moment:
        return {c, "moment", "moment", momentlength, readmoment, writemomenttext, nolock};
    case H::state:
        return {c, "state", "", 0, nullptr, nullptr, nolock};
    case H::goal:
        return {c, "goal", "goal", messagetext, readgoal, writegoal, goallock};
    }
    // The empty type of this row is what stops the count below.
    return {};
}

// The rows in HostCommand's order, as many as it has commands.
constexpr auto rows = [] {
    // Counts upwards until rowof gives an empty type, so the commands must keep consecutive values
    // from 0; a gap would end the table early.
    constexpr std::size_t count = [] {
        std::size_t n = 0;
        while (!rowof(static_cast<HostCommand>(n)).type.empty()) {
            ++n;
        }
        return n;
    }();
    std::array<MessageType, count> out{};
    for (std::size_t i = 0; i < count; ++i) {
        // The index equals the command's value, which messagetype() relies on.
        out[i] = rowof(static_cast<HostCommand>(i));
    }
    return out;
}();

// Whether each row has its own name, a reader and a writer exactly when
// it has a field, and says which locks refuse it.
constexpr bool rowsmade() {
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const MessageType &t = rows[i];
        const bool field = !t.field.empty();
        // Each comparison with field catches one part present without the other, such as a field
        // name without a reader. readmessage calls read without a null test on the strength of
        // this.
        if (t.type.empty() || field != (t.read != nullptr) || field != (t.write != nullptr) ||
            field != (t.longest > 0) || t.lockedunder == nullptr) {
            return false;
        }
        for (std::size_t j = 0; j < i; ++j) {
            if (rows[j].type == t.type) {
                return false;
            }
        }
    }
    return true;
}
static_assert(rowsmade(), "a message type's row named as another is, with a reader or writer "
                          "missing, or without its lock");

// A number as JSON writes it, to six significant figures (as many as
// the readout shows, and more); null for one that is not finite.
std::string jsonnumber(double v) {
    if (!std::isfinite(v)) {
        return "null";
    }
    std::array<char, 32> buf{};
    // At most 13 characters, as in -1.23457e+100, so 32 are enough. 1234567 becomes 1.23457e+06, a
    // form JSON allows.
    std::snprintf(buf.data(), buf.size(), "%.6g", v);
    for (char &c : buf) {
        c = c == ',' ? '.' : c; // whatever the C locale's decimal sign
    }
    return buf.data();
}

} // namespace

std::string messagehead(std::string_view type) {
    // The object is left open: the caller adds any fields, each starting with its own comma, and
    // the closing brace.
    std::string out = "{\"version\":";
    out += std::to_string(messageversion);
    out += ",\"type\":\"";
    out += type;
    out += '"';
    return out;
}

std::string textfield(std::string_view name, std::string_view value) {
    // The value is copied as it stands, with no escaping, so it must hold no quote, backslash or
    // control character. The leading comma means something must already stand in the object.
    std::string out = ",\"";
    out += name;
    out += "\":\"";
    out += value;
    out += '"';
    return out;
}

MessageRead readmessage(std::string_view text) {
    // The byte limit comes first and is cheap: a character takes at most 4 bytes, so more than
    // 16384 bytes cannot be 4096 characters or fewer, and nothing need be walked.
    if (text.size() > messagebytes) {
        return {std::nullopt, "a message too long"};
    }
    const std::optional<std::size_t> length = characters(text);
    if (!length) {
        return {std::nullopt, "a text not in UTF-8"};
    }
    if (*length > messagelength) {
        return {std::nullopt, "a message too long"};
    }
    std::vector<Field> fields;
    if (const char *why = ObjectReader(text).read(fields)) {
        return {std::nullopt, why};
    }
    const Field *version = nullptr, *type = nullptr;
    for (const Field &f : fields) {
        if (f.name == "version") {
            version = &f;
        } else if (f.name == "type") {
            type = &f;
        }
    }
    if (version == nullptr) {
        return {std::nullopt, "no version"};
    }
    // Judged before the type, so a message of another version gets this reason even if its type is
    // unknown here. The text "1" is refused too.
    if (version->istext || version->number != messageversion) {
        return {std::nullopt, "a version this demo does not speak"};
    }
    if (type == nullptr || !type->istext) {
        return {std::nullopt, "no type"};
    }
    const MessageType *name = nullptr;
    for (const MessageType &t : rows) {
        if (t.type == type->text) {
            name = &t;
        }
    }
    if (name == nullptr) {
        return {std::nullopt, "an unknown type"};
    }
    HostMessage m;
    m.command = name->command;
    bool valueseen = false;
    for (const Field &f : fields) {
        if (&f == version || &f == type) {
            continue;
        }
        // The empty test matters: JSON allows an empty name, which would equal the empty field of
        // a type such as pause and lead to a call through its null reader.
        if (name->field.empty() || f.name != name->field) {
            return {std::nullopt, "an unknown field"};
        }
        if (!f.istext) {
            return {std::nullopt, "a value of the wrong type"};
        }
        // (The whole message is UTF-8 by then.)
        if (characters(f.text).value_or(f.text.size()) > name->longest) {
            return {std::nullopt, "a text too long"};
        }
        if (const char *why = name->read(f.text, m)) {
            return {std::nullopt, why};
        }
        valueseen = true;
    }
    if (!name->field.empty() && !valueseen) {
        return {std::nullopt, "a field missing"};
    }
    return {m, nullptr};
}

std::span<const MessageType> messagetypes() {
    return rows;
}

const MessageType &messagetype(HostCommand c) {
    // No bounds check: c must be one of HostCommand's enumerators.
    return rows[static_cast<std::size_t>(c)];
}

std::string readymessage() {
    return messagehead("ready") + "}";
}

std::string kickmessage(const char *key, const sim::OrbitElements &orbit) {
    // Only a bound orbit that is not degenerate gets an apoapsis and a period; the periapsis is
    // written either way, and jsonnumber turns it into null if it is not finite.
    const bool bound = orbit.bound && !orbit.degenerate;
    std::string out = messagehead("kick");
    out += textfield("kick", key);
    out += ",\"periapsis\":";
    out += jsonnumber(orbit.periapsis);
    out += ",\"apoapsis\":";
    out += bound ? jsonnumber(orbit.apoapsis) : "null";
    out += ",\"period\":";
    out += bound ? jsonnumber(orbit.period) : "null";
    return out + "}";
}

std::string resetmessage() {
    return messagehead("reset") + "}";
}

std::string goalmessage(std::string_view goal, unsigned kicks, unsigned par, double dv) {
    std::string out = messagehead("goal");
    // An id that fails goalid() goes out as ?, as textfield would write its characters unescaped.
    out += textfield("goal", goalid(goal) ? goal : "?");
    out += ",\"kicks\":" + std::to_string(kicks);
    out += ",\"par\":" + std::to_string(par);
    out += ",\"dv\":";
    out += jsonnumber(dv);
    return out + "}";
}

std::string refusedmessage(const char *reason) {
    return messagehead("refused") + textfield("reason", reason != nullptr ? reason : "") + "}";
}

std::string statemessage(const Moment &m) {
    return messagehead("state") + textfield("moment", writemoment(m)) + "}";
}

} // namespace app
