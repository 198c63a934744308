#include "app/moments/address.h"
#include "app/moments/moment.h"

#include <gtest/gtest.h>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

using app::readaddress;

// The language the address asks for: only a well-formed tag, the first
// `lang` deciding.
TEST(AddressTest, TheLanguageIsReadStrictly) {
    // Only the form of the tag is judged, which is why xx passes while de_DE and a trailing hyphen
    // do not. Length counts per part and in total: abcdefghi has nine letters and is refused, and
    // the row of single letters a to q comes to 2 + 17 * 2 = 36 characters, one over the limit.
    const struct {
        const char *query;
        std::optional<std::string> lang;
    } cases[] = {
        {"?lang=de", "de"},
        {"?m=k=1u;s=2;p=0;r=1;v=0000&lang=zh-Hans", "zh-Hans"},
        {"?projector&lang=fr-CA", "fr-CA"},
        {"?lang=qps", "qps"},
        {"?lang=xx", "xx"}, // well formed; not shipped, so English
        {"", std::nullopt},
        {"lang=de", std::nullopt},
        {"?lang=", std::nullopt},
        {"?lang=d", std::nullopt},
        {"?lang=de-", std::nullopt},
        {"?lang=de--at", std::nullopt},
        {"?lang=de%20", std::nullopt},
        {"?lang=<b>de</b>", std::nullopt},
        {"?lang=de\"onload=x", std::nullopt},
        {"?lang=de_DE", std::nullopt},
        {"?lang=deutschland", std::nullopt},
        {"?lang=de-abcdefghi", std::nullopt},
        {"?lang=de-a-b-c-d-e-f-g-h-i-j-k-l-m-n-o-p-q", std::nullopt}, // over 35
        {"?language=de", std::nullopt},
        {"?xlang=de", std::nullopt},
        {"?lang=fr&lang=de", "fr"},
        {"?lang=%3Cscript%3E&lang=de", std::nullopt}, // the first decides
    };
    for (const auto &c : cases) {
        // The expectations below do not stop the loop, so the trace is what tells which query a
        // failure belongs to.
        SCOPED_TRACE(c.query);
        EXPECT_EQ(readaddress(c.query).lang, c.lang);
    }
}

// The moment and the projector theme: the first `m` as it stands, whatever
// it holds (the moment's own reading judges it), `projector` only as the
// page has always taken it; a moment cut short with a long address is
// never read as another moment.
TEST(AddressTest, TheMomentAndTheProjectorAreReadAsTheyStand) {
    // An empty moment and nullopt differ: the first means an m was present, the second that there
    // was none. When the address was cut, an m at its very end may have lost characters, so s=45
    // could be the start of s=450 and is replaced by the empty text. If another parameter follows,
    // as in the last row, the cut fell after the moment and its text is kept whole.
    const struct {
        const char *query;
        bool cut;
        std::optional<std::string> moment;
        bool projector;
    } cases[] = {
        {"?m=s=0;p=0;r=1;v=0000", false, "s=0;p=0;r=1;v=0000", false},
        {"?projector&m=s=5;p=1;r=4;v=1000", false, "s=5;p=1;r=4;v=1000", true},
        {"?m=a&m=s=0;p=0;r=1;v=0000", false, "a", false},
        {"?m=", false, "", false},
        {"?m=%3Cscript%3E", false, "%3Cscript%3E", false},
        {"?xm=s=0;p=0;r=1;v=0000", false, std::nullopt, false},
        {"m=s=0;p=0;r=1;v=0000", false, std::nullopt, false},
        {"?projector=1", false, std::nullopt, true},
        {"?projector=on", false, std::nullopt, true},
        {"?projector=0", false, std::nullopt, false},
        {"?projectors", false, std::nullopt, false},
        {"?lang=de&projector", false, std::nullopt, true},
        {"", false, std::nullopt, false},
        {"?lang=de&m=s=45", true, "", false},
        {"?m=s=45;p=0;r=1;v=0000&lang=d", true, "s=45;p=0;r=1;v=0000", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.query);
        // The cut flag has to come from the caller, because a shortened query can look complete.
        // The other tests leave the argument out.
        const app::PageAddress a = readaddress(c.query, c.cut);
        EXPECT_EQ(a.moment, c.moment);
        EXPECT_EQ(a.projector, c.projector);
    }
    // The table alone shows only that a cut moment becomes empty text. This line closes the chain:
    // if parsemoment accepted that text, a cut address would still play some moment.
    EXPECT_FALSE(app::parsemoment("")) << "a moment cut short is refused";
}

// What the reader asks for wins over the views of a shared link's moment:
// the address's projector and a wish for more contrast switch the
// projector theme on, the address's audio the sound on or off; every other
// view stays as the moment has it, and without a switch the moment's views
// stand as they are.
TEST(AddressTest, TheReadersSwitchesWinOverTheMomentsViews) {
    const struct {
        const char *query;
        bool morecontrast;
        const char *views; // the moment's, as its link writes them
        const char *start; // the views the page starts with
    } cases[] = {
        {"?m=s=0;p=1;r=1;v=1000&projector", false, "1000", "1100"},
        {"?projector&m=s=0;p=1;r=1;v=1000", false, "1000", "1100"},
        {"?m=s=0;p=1;r=1;v=0011&projector=on", false, "0011", "0111"},
        {"?m=s=0;p=1;r=1;v=0100&projector", false, "0100", "0100"},
        {"?m=s=0;p=1;r=1;v=1000", true, "1000", "1100"},
        {"?m=s=0;p=1;r=1;v=0100", false, "0100", "0100"}, // the link's own theme
        {"?m=s=0;p=1;r=1;v=1000&projector=0", false, "1000", "1000"},
        {"?m=s=0;p=1;r=1;v=1000&projector=%3Cb%3E", false, "1000", "1000"},
        {"?m=s=0;p=1;r=1;v=000001&audio=muted", false, "000001", "0000"},
        {"?audio=on&m=s=0;p=1;r=1;v=1000", false, "1000", "100001"},
        {"?m=s=0;p=1;r=1;v=000001&audio=ON", false, "000001", "000001"},
        {"?m=s=0;p=1;r=1;v=101101&projector&audio=muted", true, "101101", "1111"},
        {"?m=s=0;p=1;r=1;v=101101&lang=de&lock=vectors", false, "101101", "101101"},
        {"?projector", false, "0000", "0100"},
        {"", false, "0000", "0000"},
    };
    const auto views = [](const char *bits) {
        const std::optional<app::Moment> m = app::parsemoment(std::string("s=0;p=1;r=1;v=") + bits);
        EXPECT_TRUE(m) << bits;
        return m ? m->views : app::Views{};
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.query);
        EXPECT_EQ(app::startviews(readaddress(c.query), c.morecontrast, views(c.views)),
                  views(c.start));
    }
}

// The origins a host page may speak from: exactly origins, in lower case,
// escaped or not; anything else names none, so no message is taken.
TEST(AddressTest, TheHostsAreExactlyOrigins) {
    using V = std::vector<std::string>;
    const struct {
        const char *query;
        V hosts;
        bool unreadable;
    } cases[] = {
        {"?host=https://course.example.org", {"https://course.example.org"}, false},
        {"?host=https%3A%2F%2Fcourse.example.org%3A8443",
         {"https://course.example.org:8443"},
         false},
        {"?host=http://127.0.0.1:8001,https://LMS.School.example",
         {"http://127.0.0.1:8001", "https://lms.school.example"},
         false},
        {"?host=http://localhost:8000%2Chttp://localhost:8001",
         {"http://localhost:8000", "http://localhost:8001"},
         false},
        {"?host=https://a.example&host=https://b.example", {"https://a.example"}, false},
        {"?lang=de", {}, false},
        {"?host=", {}, true},
        {"?host=*", {}, true},
        {"?host=null", {}, true},
        {"?host=file://", {}, true},
        {"?host=course.example.org", {}, true},
        {"?host=ftp://course.example.org", {}, true},
        {"?host=https://course.example.org/", {}, true},
        {"?host=https://course.example.org/lesson", {}, true},
        {"?host=https://user@course.example.org", {}, true},
        {"?host=https://course.example.org:0", {}, true},
        {"?host=https://course.example.org:65536", {}, true},
        {"?host=https://course.example.org:08443", {}, true},
        {"?host=https://course.example.org:", {}, true},
        {"?host=https://.example.org", {}, true},
        {"?host=https://a..example", {}, true},
        {"?host=https://a.example,", {}, true},
        {"?host=https://a.example,,https://b.example", {}, true},
        {"?host=https://a.example%2", {}, true},
        {"?host=https://a.example%zz", {}, true},
        {"?host=https://a.example%0A", {}, true},
        {"?host=https://a%22.example", {}, true},
        {"?host=https://a,https://b,https://c,https://d,https://e,https://f,https://g,"
         "https://h,https://i",
         {},
         true}, // more than maxhosts
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.query);
        const app::PageAddress a = readaddress(c.query);
        EXPECT_EQ(a.hosts, c.hosts);
        // An empty list alone is ambiguous: without host it comes with false, with a refused host
        // it comes with true.
        EXPECT_EQ(a.hostsunreadable, c.unreadable);
    }
}

// The controls locked: ids of the table and whole groups; a list naming
// anything else locks nothing and says so.
TEST(AddressTest, TheLocksNameControlsOfTheTable) {
    const auto rows = [](std::initializer_list<const char *> ids) {
        app::Locks l;
        for (const char *id : ids) {
            for (std::size_t i = 0; i < app::panelcontrols.size(); ++i) {
                if (std::string(app::panelcontrols[i].id) == id) {
                    l[i] = true;
                }
            }
        }
        return l;
    };
    const struct {
        const char *query;
        app::Locks lock;
        bool unreadable;
    } cases[] = {
        {"?lock=reset", rows({"reset"}), false},
        {"?lock=up,down,whole", rows({"up", "down", "whole"}), false},
        {"?lock=speeds", rows({"speed-1/16", "speed-1/4", "speed-1", "speed-4", "speed-16"}),
         false},
        {"?lock=speed-1%2F4%2Cviews",
         rows({"speed-1/4", "preview", "projector", "vectors", "energy", "goals", "nextgoal",
               "sound"}),
         false},
        {"?lock=languages,about", rows({"en", "es", "de", "fr", "zh", "about"}), false},
        {"?lock=help", rows({"key", "help"}), false},
        {"?lock=reset,reset", rows({"reset"}), false},
        {"?lock=reset&lock=up", rows({"reset"}), false},
        {"?m=s=0;p=0;r=1;v=0000", {}, false},
        {"?lock=", {}, true},
        {"?lock=reset,", {}, true},
        {"?lock=Reset", {}, true},
        {"?lock=1", {}, true},
        {"?lock=qps", {}, true},
        {"?lock=reset,bogus", {}, true},
        {"?lock=reset%", {}, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.query);
        const app::PageAddress a = readaddress(c.query);
        EXPECT_EQ(a.lock, c.lock);
        EXPECT_EQ(a.lockunreadable, c.unreadable);
    }
}

// The sound: the first `audio` decides, and only `on` or `muted` are read;
// anything else leaves the sound as it starts (off).
TEST(AddressTest, TheSoundIsReadStrictly) {
    // Three outcomes are possible: true for on, false for muted, nullopt for no usable request.
    // The value is matched as written, unlike hosts and locks: %6Fn would decode to on, yet it is
    // refused.
    const struct {
        const char *query;
        std::optional<bool> audio;
    } cases[] = {
        {"?audio=on", true},
        {"?audio=muted", false},
        {"?lang=de&audio=on&projector", true},
        {"?m=k=1u;s=2;p=0;r=1;v=000001&audio=muted", false},
        {"?audio=muted&audio=on", false},
        {"?audio=off&audio=on", std::nullopt}, // the first decides
        {"?audio=ON", std::nullopt},
        {"?audio=on ", std::nullopt},
        {"?audio=1", std::nullopt},
        {"?audio=", std::nullopt},
        {"?audio", std::nullopt},
        {"?audio=onx", std::nullopt},
        {"?audio=mute", std::nullopt},
        {"?xaudio=on", std::nullopt},
        {"?audio=%6Fn", std::nullopt},
        {"audio=on", std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.query);
        // An optional holding false does not equal an empty one, so a request for muted sound
        // cannot pass as no request.
        EXPECT_EQ(readaddress(c.query).audio, c.audio);
    }
}

// The tests' record: `probe` as the projector is read, anywhere in the
// query, and nothing else switches it on; whatever else the address holds
// is read as it would be without it.
TEST(AddressTest, TheProbeIsReadOnlyAsItIsWritten) {
    const struct {
        const char *query;
        bool probe;
    } cases[] = {
        {"?probe", true},
        {"?probe=1", true},
        {"?probe=on", true},
        {"?probe&m=s=5;p=1;r=4;v=1000", true},
        {"?m=s=5;p=1;r=4;v=1000&lang=de&probe", true},
        {"?probe=0", false},
        {"?probe=off", false},
        {"?probe=", false},
        {"?probe=yes", false},
        {"?probe=%31", false},
        {"?PROBE", false},
        {"?probes", false},
        {"?xprobe", false},
        {"?lang=probe", false},
        {"?m=probe", false},
        {"probe", false},
        {"", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.query);
        EXPECT_EQ(readaddress(c.query).probe, c.probe);
    }
    const app::PageAddress with = readaddress("?probe&m=s=5;p=1;r=4;v=1000&lang=de&audio=on");
    EXPECT_EQ(with.moment, "s=5;p=1;r=4;v=1000");
    EXPECT_EQ(with.lang, "de");
    EXPECT_EQ(with.audio, true);
}
