#include "app/moments/moment.h"

#include <array>
#include <string>

namespace app {

namespace {

struct KeyLetter {
    char letter;
    std::string_view key;
};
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

char digit(bool on) {
    return on ? '1' : '0';
}

// Reads the text one piece at a time; every read fails on anything
// unexpected and the reader stays failed.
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

    // A decimal number from 0 to `limit`, without a sign or leading zeros.
    std::optional<long long> number(long long limit) {
        const std::size_t start = at_;
        long long value = 0;
        while (at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9') {
            value = value * 10 + (text_[at_] - '0');
            ++at_;
            if (value > limit) {
                return std::nullopt;
            }
        }
        const std::size_t len = at_ - start;
        if (len == 0 || (len > 1 && text_[start] == '0')) {
            return std::nullopt;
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

} // namespace

std::string writemoment(const Moment &m) {
    std::string text;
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
    for (std::size_t v = 0; v < viewcount; ++v) {
        text += digit(m.views.on(static_cast<View>(v)));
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
    for (std::size_t v = 0; v < viewcount && (v < linkviews || !r.done()); ++v) {
        const std::optional<bool> on = flag(r);
        if (!on) {
            return std::nullopt;
        }
        m.views.set(static_cast<View>(v), *on);
    }
    if (!r.done()) {
        return std::nullopt;
    }
    return m;
}

} // namespace app
