/*
 * Writes a moment as the compact text a link carries and reads that text back, and converts goals
 * between whole thousandths and the doubles of Goal. parsemoment drives one Reader through the
 * fields in the fixed order k, s, p, r, v, g, and gives nothing at the first departure from it.
 * The reader refuses number spellings that writemoment would not write, such as leading zeros or
 * trailing decimal zeros, so the two functions and their shared tables have to change together.
 * Goal values stay in thousandths while they are read and written, which keeps rounding to goalof
 * and momentgoal.
 */
#include "app/moments/moment.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace app {

namespace {

struct KeyLetter {
    char letter;
    std::string_view key;
};
// The letters parsemoment accepts, udlr, have to match this table, or a letter would be taken and
// its kick left out.
constexpr std::array<KeyLetter, 4> keyletters{
    {{'u', "up"}, {'d', "down"}, {'l', "left"}, {'r', "right"}}};

char letterof(std::string_view key) {
    for (const KeyLetter &k : keyletters) {
        if (k.key == key) {
            return k.letter;
        }
    }
    return '?';
}

struct MeasureName {
    Measure measure;
    std::string_view name;
};
// "esc" before "e", which it starts with.
constexpr std::array<MeasureName, 5> measurenames{{{Measure::periapsis, "pe"},
                                                   {Measure::apoapsis, "ap"},
                                                   {Measure::period, "t"},
                                                   {Measure::escape, "esc"},
                                                   {Measure::eccentricity, "e"}}};

std::string_view nameof(Measure m) {
    for (const MeasureName &n : measurenames) {
        if (n.measure == m) {
            return n.name;
        }
    }
    return "?";
}

// Thousandths as the link writes them: "20", "0.05", "12.566".
std::string decimal(long long thousandths) {
    // Expects a value of 0 or more. For 12050 the whole part is 12 and the fraction 50; 1000 + 50
    // gives 1050, dropping the 1 leaves 050 with its leading zero, and dropping the last zero
    // gives 12.05.
    std::string text = std::to_string(thousandths / 1000);
    long long fraction = thousandths % 1000;
    if (fraction != 0) {
        std::string digits = std::to_string(1000 + fraction);
        digits.erase(0, 1);
        while (digits.back() == '0') {
            digits.pop_back();
        }
        text += '.';
        text += digits;
    }
    return text;
}

char digit(bool on) {
    return on ? '1' : '0';
}

// Reads the text one piece at a time. Every read takes its whole piece or,
// on anything unexpected, fails and leaves the reader where it was: no part
// of a piece refused is ever read again as the start of another.
class Reader {
  public:
    explicit Reader(std::string_view text) : text_(text) {}

    bool literal(std::string_view s) {
        if (text_.substr(at_, s.size()) != s) {
            return false;
        }
        at_ += s.size();
        return true;
    }
    bool peek(std::string_view s) const { return text_.substr(at_, s.size()) == s; }
    bool done() const { return at_ == text_.size(); }

    // Whether a digit comes next.
    bool digitnext() const { return at_ < text_.size() && decimaldigit(text_[at_]); }

    // A decimal number from 0 to `limit`, without a sign or leading zeros:
    // all the digits that stand here, or none of them.
    std::optional<long long> number(long long limit) {
        std::size_t end = at_;
        while (end < text_.size() && decimaldigit(text_[end])) {
            ++end;
        }
        const std::string_view digits = text_.substr(at_, end - at_);
        if (digits.empty() || (digits.size() > 1 && digits.front() == '0')) {
            return std::nullopt;
        }
        long long value = 0;
        for (const char c : digits) {
            value = value * 10 + (c - '0');
            // Tested after each digit, so value cannot overflow however many digits stand here.
            if (value > limit) {
                return std::nullopt;
            }
        }
        at_ = end;
        return value;
    }

    // A number as decimal() writes it, in thousandths, up to `limit`.
    std::optional<long long> thousandths(long long limit) {
        const std::size_t start = at_;
        // fraction() may have passed the whole part and the point before it fails, so the place is
        // put back here.
        const std::optional<long long> value = fraction(limit);
        if (!value) {
            at_ = start;
        }
        return value;
    }

    std::optional<char> anyof(std::string_view letters) {
        if (at_ < text_.size() && letters.find(text_[at_]) != std::string_view::npos) {
            return text_[at_++];
        }
        return std::nullopt;
    }

  private:
    static bool decimaldigit(char c) { return c >= '0' && c <= '9'; }

    // thousandths(), leaving the reader wherever it failed.
    std::optional<long long> fraction(long long limit) {
        // The whole part alone is held to the limit's whole part here; the sum is tested again
        // below. With a limit of 1500, 1.6 passes here as 1 and fails there as 1600.
        const std::optional<long long> whole = number(limit / 1000);
        if (!whole) {
            return std::nullopt;
        }
        long long value = *whole * 1000;
        if (literal(".")) {
            long long scale = 100;
            std::size_t digits = 0;
            char last = '0';
            while (digitnext() && digits < 3) {
                last = text_[at_];
                // The scale goes 100, 10, 1: for 12.05 the value goes from 12000 by 0 * 100 and 5
                // * 10 to 12050.
                value += (last - '0') * scale;
                scale /= 10;
                ++digits;
                ++at_;
            }
            if (digits == 0 || last == '0' || digitnext()) {
                return std::nullopt; // no decimal, a trailing zero or a fourth decimal
            }
        }
        if (value > limit) {
            return std::nullopt;
        }
        return value;
    }

    std::string_view text_;
    std::size_t at_ = 0;
};

std::optional<bool> flag(Reader &r) {
    const std::optional<char> c = r.anyof("01");
    if (!c) {
        return std::nullopt;
    }
    return *c == '1';
}

std::optional<MomentGoal> readgoal(Reader &r) {
    MomentGoal g;
    // A goal that starts with a digit is a built-in goal's number, and only
    // that.
    if (r.digitnext()) {
        const std::optional<long long> n = r.number(maxgoalid);
        if (!n || !goalplace(static_cast<unsigned>(*n))) {
            return std::nullopt;
        }
        // builtin above 0 marks a built-in goal; for a goal spelled out in targets it is left
        // alone, and goalof and writemoment tell the two apart by that.
        g.builtin = static_cast<std::size_t>(*n);
        return g;
    }
    do {
        if (g.own.size() == maxtargets) {
            return std::nullopt;
        }
        const MeasureName *name = nullptr;
        for (const MeasureName &n : measurenames) {
            // The first match is kept, which is why the table's order matters: esc would otherwise
            // be taken as e followed by stray letters.
            if (name == nullptr && r.peek(n.name)) {
                name = &n;
            }
        }
        if (name == nullptr) {
            return std::nullopt;
        }
        r.literal(name->name);
        MomentTarget t{name->measure};
        for (const MomentTarget &before : g.own) {
            if (before.measure == t.measure || t.measure == Measure::escape ||
                before.measure == Measure::escape) {
                return std::nullopt; // a measure twice, or an escape with anything
            }
        }
        if (t.measure != Measure::escape) {
            const std::optional<long long> value = r.thousandths(goalvaluelimit);
            std::optional<long long> tolerance;
            // The order of the tests is the order of reading: value, colon, tolerance. A tolerance
            // of 0 is refused, and so is a value of 0 except for the eccentricity, where 0 is a
            // circular orbit.
            if (!value || !r.literal(":") || !(tolerance = r.thousandths(goalvaluelimit)) ||
                *tolerance == 0 || (t.measure != Measure::eccentricity && *value == 0)) {
                return std::nullopt;
            }
            t.value = *value;
            t.tolerance = *tolerance;
        }
        g.own.push_back(t);
    } while (r.literal(","));
    return g;
}

} // namespace

std::optional<Goal> goalof(const MomentGoal &g) {
    if (g.builtin > 0) {
        // The range is tested before the cast, which could cut a large size_t down to a small
        // number that names another goal.
        const std::optional<std::size_t> place =
            g.builtin <= maxgoalid ? goalplace(static_cast<unsigned>(g.builtin)) : std::nullopt;
        if (!place) {
            return std::nullopt;
        }
        return builtingoals[*place];
    }
    // A MomentGoal that did not come from parsemoment may hold no targets or too many; the upper
    // bound limits the writes to goal.targets below to maxtargets.
    if (g.own.empty() || g.own.size() > maxtargets) {
        return std::nullopt;
    }
    Goal goal;
    for (const MomentTarget &t : g.own) {
        goal.targets[goal.count++] = {t.measure, static_cast<double>(t.value) / 1000.0,
                                      static_cast<double>(t.tolerance) / 1000.0};
    }
    return goal;
}

MomentGoal momentgoal(const Goal &goal) {
    MomentGoal g;
    for (std::size_t i = 0; i < goal.count && i < maxtargets; ++i) {
        const Target &t = goal.targets[i];
        const auto thousandths = [](double v) {
            // Clamping before the rounding keeps the product at 100000000 or less, within the
            // range of llround. 12.5664 becomes 12566, a negative value 0, and NaN or infinity 0.
            return std::isfinite(v) ? std::llround(std::clamp(v, 0.0, 1e5) * 1000.0) : 0LL;
        };
        g.own.push_back({t.measure, t.measure == Measure::escape ? 0 : thousandths(t.value),
                         t.measure == Measure::escape ? 0 : thousandths(t.tolerance)});
    }
    return g;
}

std::string writemoment(const Moment &m) {
    std::string text;
    // Without kicks the whole k field is left out, as parsemoment does not take an empty one.
    if (!m.kicks.empty()) {
        text += "k=";
        for (std::size_t i = 0; i < m.kicks.size(); ++i) {
            if (i > 0) {
                text += ',';
            }
            text += std::to_string(m.kicks[i].step);
            text += letterof(m.kicks[i].key);
        }
        text += ';';
    }
    text += "s=" + std::to_string(m.step);
    text += ";p=";
    text += digit(m.paused);
    const SpeedSetting *speed = speedsetting(m.speed);
    text += ";r=";
    text += speed != nullptr ? speed->link : "?";
    text += ";v=";
    // The first links' digits, then those of later views up to the last on.
    std::size_t digits = linkviews;
    // Finds the highest digit in use among the later views. If linkviews were 4 and the last view
    // on had digit 5, six digits would be written, with a 0 for digit 4 if that view is off.
    for (const ViewRow &r : viewrows) {
        if (r.digit >= linkviews && m.views.on(r.view)) {
            digits = std::max(digits, r.digit + 1);
        }
    }
    for (std::size_t d = 0; d < digits; ++d) {
        text += digit(m.views.on(viewatdigit(d)));
    }
    if (m.goal) {
        text += ";g=";
        if (m.goal->builtin > 0) {
            text += std::to_string(m.goal->builtin);
        }
        for (std::size_t i = 0; i < m.goal->own.size(); ++i) {
            const MomentTarget &t = m.goal->own[i];
            if (i > 0) {
                text += ',';
            }
            text += nameof(t.measure);
            if (t.measure != Measure::escape) {
                text += decimal(t.value);
                text += ':';
                text += decimal(t.tolerance);
            }
        }
    }
    return text;
}

std::optional<Moment> parsemoment(std::string_view text) {
    if (text.size() > momentlength) {
        return std::nullopt;
    }
    Reader r(text);
    Moment m;
    if (r.peek("k=")) {
        r.literal("k=");
        do {
            if (m.kicks.size() == momentkicks) {
                return std::nullopt;
            }
            const std::optional<long long> step = r.number(momentsteps);
            const std::optional<char> letter = r.anyof("udlr");
            // Steps may repeat but not go back: 120u,120l passes and 120u,90l does not. This order
            // lets the test of s below look at the last kick alone.
            if (!step || !letter || (!m.kicks.empty() && *step < m.kicks.back().step)) {
                return std::nullopt;
            }
            for (const KeyLetter &k : keyletters) {
                if (k.letter == *letter) {
                    m.kicks.push_back({*step, std::string(k.key)});
                }
            }
        } while (r.literal(","));
        if (!r.literal(";")) {
            return std::nullopt;
        }
    }
    if (!r.literal("s=")) {
        return std::nullopt;
    }
    const std::optional<long long> step = r.number(momentsteps);
    if (!step || (!m.kicks.empty() && m.kicks.back().step > *step)) {
        return std::nullopt;
    }
    m.step = *step;
    std::optional<bool> paused;
    if (!r.literal(";p=") || !(paused = flag(r)) || !r.literal(";r=")) {
        return std::nullopt;
    }
    m.paused = *paused;
    const SpeedSetting *speed = nullptr;
    for (const SpeedSetting &setting : speeds) {
        // Matching up to the semicolon keeps a setting whose link begins another's from being
        // taken for it.
        if (r.peek(std::string(setting.link) + ";")) { // the whole field
            speed = &setting;
        }
    }
    if (speed == nullptr) {
        return std::nullopt;
    }
    r.literal(speed->link);
    m.speed = speed->speed;
    if (!r.literal(";v=")) {
        return std::nullopt;
    }
    // The first links' views, then those added since, which an older link
    // leaves off.
    bool last = false; // the last digit read
    std::size_t d = 0;
    // The first linkviews digits are required. Later ones are read until the text ends or a
    // semicolon follows, and viewcount keeps d within the known views.
    for (; d < viewcount && (d < linkviews || !(r.done() || r.peek(";"))); ++d) {
        const std::optional<bool> on = flag(r);
        if (!on) {
            return std::nullopt;
        }
        m.views.set(viewatdigit(d), *on);
        last = *on;
    }
    if (d > linkviews && !last) {
        return std::nullopt; // a later view's digit is written only up to the last on
    }
    if (r.literal(";g=")) {
        m.goal = readgoal(r);
        if (!m.goal) {
            return std::nullopt;
        }
    }
    // The goal and the Goals view go together: a goal with the view off is refused, and so is the
    // view on without a goal. Text left over after the last field is refused too.
    if (!r.done() || m.goal.has_value() != m.views.on(View::goals)) {
        return std::nullopt;
    }
    return m;
}

} // namespace app
