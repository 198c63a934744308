// A host page's messages: each good one reads as its command and writes
// back as the very same text; every hostile one is refused with its
// reason. The demo's own messages are exact JSON objects.
#include "app/moments/message.h"
#include "messagewrite.h"

#include "app/controls/locks.h"
#include "messagecases.h"

#include "sim/orbit.h"

#include <gtest/gtest.h>
#include <limits>
#include <span>
#include <string>

using namespace app;

namespace {

HostMessage command(HostCommand c) {
    HostMessage m;
    m.command = c;
    return m;
}

HostMessage kick(const char *key) {
    HostMessage m = command(HostCommand::kick);
    m.kick = key;
    return m;
}

HostMessage speed(Speed s) {
    HostMessage m = command(HostCommand::speed);
    m.speed = s;
    return m;
}

HostMessage viewson(bool previews, bool energy) {
    HostMessage m = command(HostCommand::views);
    m.views.set(View::previews, previews);
    m.views.set(View::energy, energy);
    return m;
}

HostMessage language(Language l) {
    HostMessage m = command(HostCommand::language);
    m.language = l;
    return m;
}

HostMessage moment(const char *text) {
    HostMessage m = command(HostCommand::moment);
    m.moment = *parsemoment(text);
    return m;
}

HostMessage goal(const char *id) {
    HostMessage m = command(HostCommand::goal);
    m.goal = id;
    return m;
}

} // namespace

// Every message type in its written form (at least one each), as it reads.
std::vector<WrittenMessage> writtenmessages() {
    return {
        {R"({"version":1,"type":"pause"})", command(HostCommand::pause)},
        {R"({"version":1,"type":"resume"})", command(HostCommand::resume)},
        {R"({"version":1,"type":"reset"})", command(HostCommand::reset)},
        {R"({"version":1,"type":"state"})", command(HostCommand::state)},
        {R"({"version":1,"type":"kick","kick":"up"})", kick("up")},
        {R"({"version":1,"type":"kick","kick":"right"})", kick("right")},
        {R"({"version":1,"type":"speed","speed":"speed-1/16"})", speed(Speed::sixteenth)},
        {R"({"version":1,"type":"speed","speed":"speed-16"})", speed(Speed::times16)},
        {R"({"version":1,"type":"views","views":"preview,energy"})", viewson(true, true)},
        {R"({"version":1,"type":"views","views":"energy"})", viewson(false, true)},
        {R"({"version":1,"type":"views","views":""})", viewson(false, false)},
        {R"({"version":1,"type":"language","language":"de"})", language(Language::de)},
        {R"({"version":1,"type":"language","language":"zh"})", language(Language::zh)},
        {R"({"version":1,"type":"moment","moment":"k=120u,300d;s=450;p=1;r=x4;v=1010"})",
         moment("k=120u,300d;s=450;p=1;r=x4;v=1010")},
        {R"({"version":1,"type":"goal","goal":"circle-2"})", goal("circle-2")},
    };
}

namespace {

// The types whose every message no lock stops: locks.h says why.
bool neverlocked(HostCommand c) {
    return c == HostCommand::moment || c == HostCommand::state;
}

// A text the reader refuses, and the reason it must give.
struct Refusal {
    std::string text;
    const char *reason;
};

void expectrefused(std::span<const Refusal> cases) {
    for (const Refusal &c : cases) {
        SCOPED_TRACE(c.text.substr(0, 120));
        const MessageRead r = readmessage(c.text);
        EXPECT_FALSE(r.message);
        ASSERT_NE(r.refused, nullptr);
        EXPECT_STREQ(r.refused, c.reason);
    }
}

} // namespace

// Every command in its written form: read as it says, written back the same.
TEST(MessageTest, EachCommandReadsAndWritesBackTheSame) {
    for (const WrittenMessage &c : writtenmessages()) {
        SCOPED_TRACE(c.text);
        const MessageRead r = readmessage(c.text);
        ASSERT_TRUE(r.message) << r.refused;
        EXPECT_EQ(*r.message, c.want);
        EXPECT_EQ(writemessage(*r.message), c.text);
    }
}

// Every row of the table is read back from what it writes, and each of
// its messages falls under the locks of rows of the controls' table, with
// or without the views on (a views message, under each view it changes).
TEST(MessageTest, EveryTypeRoundTripsAndIsLockable) {
    const std::vector<WrittenMessage> written = writtenmessages();
    Views allon;
    for (std::size_t v = 0; v < viewcount; ++v) {
        allon.set(static_cast<View>(v), true);
    }
    for (const MessageType &t : messagetypes()) {
        SCOPED_TRACE(std::string(t.type));
        EXPECT_EQ(&messagetype(t.command), &t);
        bool tried = false, lockable = false;
        for (const WrittenMessage &c : written) {
            if (c.want.command != t.command) {
                continue;
            }
            tried = true;
            for (const Views &now : {Views{}, allon}) {
                for (const Control &control : t.lockedunder(c.want, now)) {
                    lockable = true;
                    EXPECT_TRUE(lockrow(control)) << c.text << ": a lock no control has";
                }
            }
        }
        EXPECT_TRUE(tried) << "no written form of this type among writtenmessages()";
        EXPECT_NE(lockable, neverlocked(t.command));
    }
}

// JSON's freedoms that change nothing: spaces, the fields' order.
TEST(MessageTest, SpacesAndTheFieldsOrderDoNotMatter) {
    const struct {
        const char *text;
        HostMessage want;
    } cases[] = {
        {" { \"type\" : \"kick\" ,\n\t\"kick\":\"left\", \"version\" : 1 } ", kick("left")},
        {R"({"views":"vectors,preview","type":"views","version":1})",
         [] {
             HostMessage m = viewson(true, false);
             m.views.set(View::vectors, true);
             return m;
         }()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        const MessageRead r = readmessage(c.text);
        ASSERT_TRUE(r.message) << r.refused;
        EXPECT_EQ(*r.message, c.want);
    }
}

// Whatever is not exactly a message is refused, each with its reason.
TEST(MessageTest, AnythingElseIsRefusedWithItsReason) {
    const std::string longtext(messagetext + 1, 'a');
    const std::string longmoment = "k=" + std::string(momentlength, '1');
    const std::string huge =
        R"({"version":1,"type":"pause","x":")" + std::string(messagelength, ' ') + "\"}";
    std::string manyfields = R"({"version":1,"type":"pause")";
    for (int i = 0; i < 8; ++i) {
        manyfields += ",\"f" + std::to_string(i) + "\":1";
    }
    manyfields += "}";
    const Refusal cases[] = {
        {"", "not an object"},
        {"null", "not an object"},
        {"\"pause\"", "not an object"},
        {"[1]", "not an object"},
        {"{}", "no version"},
        {R"({"version":1,"type":"pause"} {})", "not an object"},
        {R"({"version":1,"type":"pause",})", "not an object"},
        {R"({"version":1 "type":"pause"})", "not an object"},
        {R"({"version":1,"type":"pause")", "not an object"},
        {R"({"version":1,"type":"pau)", "not an object"},
        {R"({version:1,"type":"pause"})", "not an object"},
        {R"({"type":"pause"})", "no version"},
        {R"({"version":2,"type":"pause"})", "a version this demo does not speak"},
        {R"({"version":"1","type":"pause"})", "a version this demo does not speak"},
        {R"({"version":01,"type":"pause"})", "a value of the wrong type"},
        {R"({"version":1.0,"type":"pause"})", "a value of the wrong type"},
        {R"({"version":-1,"type":"pause"})", "a value of the wrong type"},
        {R"({"version":1e0,"type":"pause"})", "a value of the wrong type"},
        {R"({"version":9999999,"type":"pause"})", "a value of the wrong type"},
        {R"({"version":true,"type":"pause"})", "a value of the wrong type"},
        {R"({"version":1})", "no type"},
        {R"({"version":1,"type":7})", "no type"},
        {R"({"version":1,"type":"explode"})", "an unknown type"},
        {R"({"version":1,"type":"Pause"})", "an unknown type"},
        {R"({"version":1,"type":"pause","type":"reset"})", "a field named twice"},
        {R"({"version":1,"version":1,"type":"pause"})", "a field named twice"},
        {R"({"version":1,"type":"pause","kick":"up"})", "an unknown field"},
        {R"({"version":1,"type":"kick","kick":"up","speed":"speed-1"})", "an unknown field"},
        {R"({"version":1,"type":"kick"})", "a field missing"},
        {R"({"version":1,"type":"kick","kick":1})", "a value of the wrong type"},
        {R"({"version":1,"type":"kick","kick":{"a":1}})", "a nested value"},
        {R"({"version":1,"type":"kick","kick":["up"]})", "a nested value"},
        {R"({"version":1,"type":"kick","kick":null})", "a value of the wrong type"},
        {R"({"version":1,"type":"kick","kick":"sideways"})", "no such kick"},
        {R"({"version":1,"type":"kick","kick":"Up"})", "no such kick"},
        {R"({"version":1,"type":"kick","kick":"up\"})", "an escape or control character in a text"},
        {R"({"version":1,"type":"kick","kick":"u\u0070"})",
         "an escape or control character in a text"},
        {"{\"version\":1,\"type\":\"kick\",\"kick\":\"up\n\"}",
         "an escape or control character in a text"},
        {R"({"version":1,"type":"speed","speed":"1/4"})", "no such speed"},
        {R"({"version":1,"type":"speed","speed":"speed-2"})", "no such speed"},
        {R"({"version":1,"type":"views","views":"preview,"})", "no such view"},
        {R"({"version":1,"type":"views","views":",preview"})", "no such view"},
        {R"({"version":1,"type":"views","views":"up"})", "no such view"},
        {R"({"version":1,"type":"views","views":"energy,energy"})", "a view named twice"},
        {R"({"version":1,"type":"language","language":"qps"})", "no such language"},
        {R"({"version":1,"type":"language","language":"de-AT"})", "no such language"},
        {R"({"version":1,"type":"moment","moment":"s=1;p=0;r=1"})", "not a moment"},
        {R"({"version":1,"type":"moment","moment":"<b>s=1;p=0;r=1;v=0000</b>"})", "not a moment"},
        {R"({"version":1,"type":"moment","moment":"s=0;p=0;r=1;v=00001;g=9esc"})", "not a moment"},
        {R"({"version":1,"type":"moment","moment":"s=0;p=0;r=1;v=00001;g=05e4:5.1"})",
         "not a moment"},
        {R"({"version":1,"type":"moment","moment":")" + longmoment + "\"}", "a text too long"},
        {R"({"version":1,"type":"goal","goal":"Circle"})", "no such goal"},
        {R"({"version":1,"type":"goal","goal":""})", "no such goal"},
        {R"({"version":1,"type":"language","language":")" + longtext + "\"}", "a text too long"},
        {huge, "a message too long"},
        {manyfields, "too many fields"},
    };
    expectrefused(cases);
}

// The limits count characters (Unicode code points), not bytes: a text of
// Chinese characters within the limit is read for what it says, one a
// character over is too long, and so is a message a character over its
// limit; a message that is not UTF-8 is refused whatever else it holds.
TEST(MessageTest, TheLimitsCountCharactersAndTheTextMustBeUtf8) {
    const auto times = [](const std::string &s, std::size_t n) {
        std::string out;
        for (std::size_t i = 0; i < n; ++i) {
            out += s;
        }
        return out;
    };
    const std::string zh = "\xe4\xb8\xad";         // 中: three bytes
    const std::string rocket = "\xf0\x9f\x9a\x80"; // four bytes
    const auto kick = [](const std::string &value) {
        return R"({"version":1,"type":"kick","kick":")" + value + "\"}";
    };
    const std::string head = R"({"version":1,"type":"pause","x":")";
    const auto whole = [&](std::size_t characters) { // a message so many characters long
        return head + times(rocket, characters - head.size() - 2) + "\"}";
    };
    const Refusal cases[] = {
        {kick(times(zh, 30)), "no such kick"},
        {kick(times(zh, messagetext)), "no such kick"},
        {kick(times(zh, messagetext + 1)), "a text too long"},
        {kick(times(rocket, messagetext)), "no such kick"},
        {whole(messagelength), "an unknown field"},
        {whole(messagelength + 1), "a message too long"},
        {kick("\xff"), "a text not in UTF-8"},
        {kick("u\x80p"), "a text not in UTF-8"},
        {kick("\xc0\xaf"), "a text not in UTF-8"},         // an overlong "/"
        {kick("\xe0\x80\xaf"), "a text not in UTF-8"},     // another
        {kick("\xed\xa0\x80"), "a text not in UTF-8"},     // a surrogate
        {kick("\xf4\x90\x80\x80"), "a text not in UTF-8"}, // beyond U+10FFFF
        {kick("\xe4\xb8"), "a text not in UTF-8"},         // cut short
        {R"({"version":1,"type":"pause"})"
         "\xe4",
         "a text not in UTF-8"},
    };
    expectrefused(cases);
}

// What the demo tells the host, exactly: numbers in their shortest exact
// form, null where an open orbit has none.
TEST(MessageTest, TheDemosMessagesAreExact) {
    sim::OrbitElements bound{};
    bound.bound = true;
    bound.periapsis = 10.0;
    bound.apoapsis = 22.5;
    bound.period = 0.1;
    sim::OrbitElements open = bound;
    open.bound = false;
    open.apoapsis = open.period = std::numeric_limits<double>::infinity();
    Moment m;
    m.kicks = {{3, "up"}};
    m.step = 7;
    const struct {
        std::string got, want;
    } cases[] = {
        {readymessage(), R"({"version":1,"type":"ready"})"},
        {resetmessage(), R"({"version":1,"type":"reset"})"},
        {kickmessage("up", bound),
         R"({"version":1,"type":"kick","kick":"up","periapsis":10,"apoapsis":22.5,"period":0.1})"},
        {kickmessage("left", open),
         R"({"version":1,"type":"kick","kick":"left","periapsis":10,"apoapsis":null,"period":null})"},
        {goalmessage("3", 1, 1, 6),
         R"({"version":1,"type":"goal","goal":"3","kicks":1,"par":1,"dv":6})"},
        {goalmessage("<b>", 2, 0, 4.5),
         R"({"version":1,"type":"goal","goal":"?","kicks":2,"par":0,"dv":4.5})"},
        {refusedmessage("no such kick"),
         R"({"version":1,"type":"refused","reason":"no such kick"})"},
        {statemessage(m), R"({"version":1,"type":"state","moment":"k=3u;s=7;p=0;r=1;v=0000"})"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(c.got, c.want);
    }
}
