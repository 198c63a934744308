#include "app/moments/message.h"

#include "app/controls/keys.h"
#include "app/controls/panelcontrols.h"
#include "sim/orbit.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <vector>

namespace app {

namespace {

// One field of the object as it stands: a text or a whole number.
struct Field {
    std::string_view name;
    std::string_view text; // a text's characters, without the quotes
    long long number = 0;
    bool istext = false;
};

// The characters (Unicode code points) of a UTF-8 text, or none for one
// that is not UTF-8: a stray or missing continuation byte, an overlong
// form, a surrogate, or beyond U+10FFFF.
std::optional<std::size_t> characters(std::string_view text) {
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
            low = c == 0xE0 ? 0xA0 : 0x80;
            high = c == 0xED ? 0x9F : 0xBF;
        } else if (c >= 0xF0 && c <= 0xF4) {
            more = 3;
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

    const char *read(std::vector<Field> &fields) {
        skip();
        if (!take('{')) {
            return "not an object";
        }
        skip();
        if (take('}')) {
            return end();
        }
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
        while (at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9' && at_ - start < 6) {
            out = out * 10 + (text_[at_++] - '0');
        }
        const std::size_t len = at_ - start;
        if (len == 0 || (len > 1 && text_[start] == '0')) {
            return false;
        }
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

// The value of the field a command needs, read into `m`.
// (The whole message is UTF-8 by then.)
const char *readvalue(HostCommand command, std::string_view value, HostMessage &m) {
    const std::size_t length = characters(value).value_or(value.size());
    if (length > (command == HostCommand::moment ? momentlength : messagetext)) {
        return "a text too long";
    }
    switch (command) {
    case HostCommand::kick:
        if (findkick(value) == nullptr) {
            return "no such kick";
        }
        m.kick = std::string(value);
        return nullptr;
    case HostCommand::speed:
        if (const PanelControl *c = row(ControlKind::setspeed, value)) {
            m.speed = c->control.speed;
            return nullptr;
        }
        return "no such speed";
    case HostCommand::language:
        if (const PanelControl *c = row(ControlKind::setlanguage, value)) {
            m.language = c->control.language;
            return nullptr;
        }
        return "no such language";
    case HostCommand::views: {
        Views seen;
        while (!value.empty()) {
            const std::size_t comma = value.find(',');
            const std::string_view id = value.substr(0, comma);
            const PanelControl *c = row(ControlKind::toggleview, id);
            if (c == nullptr) {
                return "no such view";
            }
            if (seen.on(c->control.view)) {
                return "a view named twice";
            }
            seen.set(c->control.view, true);
            if (comma == std::string_view::npos) {
                break;
            }
            value = value.substr(comma + 1);
            if (value.empty()) {
                return "no such view";
            }
        }
        m.views = seen;
        return nullptr;
    }
    case HostCommand::moment:
        if (const std::optional<Moment> moment = parsemoment(value)) {
            m.moment = *moment;
            return nullptr;
        }
        return "not a moment";
    case HostCommand::goal:
        if (!goalid(value)) {
            return "no such goal";
        }
        m.goal = std::string(value);
        return nullptr;
    default:
        return nullptr;
    }
}

// A number as JSON writes it, to six significant figures (as many as
// the readout shows, and more); null for one that is not finite.
std::string jsonnumber(double v) {
    if (!std::isfinite(v)) {
        return "null";
    }
    std::array<char, 32> buf{};
    std::snprintf(buf.data(), buf.size(), "%.6g", v);
    for (char &c : buf) {
        c = c == ',' ? '.' : c; // whatever the C locale's decimal sign
    }
    return buf.data();
}

} // namespace

std::string messagehead(std::string_view type) {
    std::string out = "{\"version\":";
    out += std::to_string(messageversion);
    out += ",\"type\":\"";
    out += type;
    out += '"';
    return out;
}

std::string textfield(std::string_view name, std::string_view value) {
    std::string out = ",\"";
    out += name;
    out += "\":\"";
    out += value;
    out += '"';
    return out;
}

MessageRead readmessage(std::string_view text) {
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
    if (version->istext || version->number != messageversion) {
        return {std::nullopt, "a version this demo does not speak"};
    }
    if (type == nullptr || !type->istext) {
        return {std::nullopt, "no type"};
    }
    const CommandName *name = nullptr;
    for (const CommandName &n : commandnames) {
        if (n.type == type->text) {
            name = &n;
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
        if (name->field.empty() || f.name != name->field) {
            return {std::nullopt, "an unknown field"};
        }
        if (!f.istext) {
            return {std::nullopt, "a value of the wrong type"};
        }
        if (const char *why = readvalue(m.command, f.text, m)) {
            return {std::nullopt, why};
        }
        valueseen = true;
    }
    if (!name->field.empty() && !valueseen) {
        return {std::nullopt, "a field missing"};
    }
    return {m, nullptr};
}

std::string readymessage() {
    return messagehead("ready") + "}";
}

std::string kickmessage(const char *key, const sim::OrbitElements &orbit) {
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
