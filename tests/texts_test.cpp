// The text tables: every language has every key with the English text's
// placeholders, the controls keep their keys' names, and the numbers and
// the pseudo-language come out as the reader's convention and the layout
// checks need.
#include "app/controls/keys.h"
#include "app/controls/panelcontrols.h"
#include "app/frame/announcements.h"
#include "app/teaching/readout.h"
#include "app/texts/numbers.h"
#include "app/texts/texts.h"
#include "placeholders.h"

#include <gtest/gtest.h>
#include <string>

using namespace app;

namespace {

// Runs a test in `l`, and back in English after it, whatever it asserts.
class InLanguage {
  public:
    explicit InLanguage(Language l) { setlanguage(l); }
    ~InLanguage() { setlanguage(Language::en); }
    InLanguage(const InLanguage &) = delete;
    InLanguage &operator=(const InLanguage &) = delete;
};

// Every real language's table, and the pseudo-language's texts.
bool hastexts(Language l) {
    return l == Language::qps || texttable(l) != nullptr;
}

} // namespace

TEST(TextsTest, EveryLanguageHasEveryKeyWithEnglishsPlaceholders) {
    for (const LanguageInfo &info : languages) {
        SCOPED_TRACE(info.code);
        ASSERT_TRUE(hastexts(info.id));
        if (const TextTable *table = texttable(info.id)) {
            EXPECT_TRUE(complete(*table));
        }
        for (std::size_t i = 0; i < textcount; ++i) {
            const auto key = static_cast<Text>(i);
            SCOPED_TRACE(i);
            const std::string t = text(key, info.id);
            const std::string english = text(key, Language::en);
            EXPECT_FALSE(t.empty());
            EXPECT_EQ(placeholders(t), placeholders(english)) << t;
        }
    }
}

TEST(TextsTest, ControlsAndSentencesKeepTheKeysNames) {
    // "Prograde kick (Up)": the key's own name stays in every language, as
    // on the keyboard and the buttons (the pseudo-language, made from the
    // English by rule, accents them too).
    const std::pair<Text, const char *> named[] = {
        {Text::controlup, "Up"},       {Text::controldown, "Down"},  {Text::controlleft, "Left"},
        {Text::controlright, "Right"}, {Text::controlreset, "1"},    {Text::collisionbanner, "1"},
        {Text::escapebanner, "1"},     {Text::saidstillfrozen, "1"}, {Text::linktoolong, "1"},
    };
    for (const LanguageInfo &info : languages) {
        if (info.id == Language::qps) {
            continue;
        }
        for (const auto &[key, name] : named) {
            SCOPED_TRACE(std::string(info.code) + ": " + text(key, info.id));
            EXPECT_NE(std::string(text(key, info.id)).find(name), std::string::npos);
        }
    }
}

TEST(TextsTest, FillPutsArgumentsInTheirPlaces) {
    const InLanguage german(Language::de);
    EXPECT_EQ(fill(Text::saidorbitclosed, {"10,0", "25,7", "15,0"}),
              "Die Bahn ist geschlossen: Periapsis 10,0, Apoapsis 25,7, Umlaufzeit 15,0.");
    // Too few arguments leave the placeholder as it is.
    EXPECT_EQ(fill(Text::saidkickslast, {"3"}), "3 Schübe, der letzte {2}.");
    EXPECT_EQ(placeholders("a {2} b {1} c {x} {0} {10} {1}"), "112");
}

TEST(TextsTest, NumbersFollowTheReadersConvention) {
    const struct {
        Language language;
        double value;
        const char *sig3;
    } cases[] = {
        {Language::en, 0.44, "0.440"},  {Language::de, 0.44, "0,440"},
        {Language::fr, -28.0, "-28,0"}, {Language::es, 12.345, "12,3"},
        {Language::zh, 25.66, "25.7"},  {Language::de, 2.5e-5, "0,000025"},
        {Language::de, 0.0, "0,00"},
    };
    for (const auto &c : cases) {
        const InLanguage in(c.language);
        SCOPED_TRACE(languageinfo(c.language).code);
        EXPECT_EQ(sig3(c.value), c.sig3);
    }
    const InLanguage french(Language::fr);
    EXPECT_EQ(localnumber("%.3g", 7.815), "7,82");
    EXPECT_EQ(localnumber("%g", 4.0), "4");
}

TEST(TextsTest, TheReadoutAndTheAnnouncementsSpeakTheCurrentLanguage) {
    const InLanguage german(Language::de);
    sim::OrbitElements el{};
    el.bound = true;
    el.distance = 10.0;
    el.periapsis = 10.0;
    el.apoapsis = 25.7;
    el.period = 15.0;
    el.a = 17.85;
    const Readout r = makereadout(el, Lesson{}, 150.0, false);
    EXPECT_EQ(r.lines.front().label, "Abstand");
    EXPECT_EQ(readoutvalue(r, Text::apoapsis), "25,7");

    FrameView before, after;
    before.orbit = el;
    before.orbit.apoapsis = 10.0;
    before.orbit.period = 6.28;
    after.tally.kicks = 1;
    after.tally.lastkick = findkick("up");
    after.orbit = el;
    EXPECT_EQ(announce(before, after).text(),
              "Prograder Schub. Apoapsis stieg von 10,0 auf 25,7; "
              "Periapsis bleibt 10,0; Umlaufzeit von 6,28 auf 15,0.");
    after.tally.kicks = 3;
    EXPECT_EQ(announce(before, after).sentences.front().text, "3 Schübe, der letzte prograd.");
}

TEST(TextsTest, ThePseudoLanguageIsLongerAndKeepsWhatItMust) {
    for (std::size_t i = 0; i < textcount; ++i) {
        const std::string english = text(static_cast<Text>(i), Language::en);
        const std::string pseudo = pseudotext(english);
        SCOPED_TRACE(english);
        // About 40 % more letters (in UTF-8, accents make it longer still).
        EXPECT_GE(pseudo.size(), english.size() * 13 / 10);
        EXPECT_EQ(placeholders(pseudo), placeholders(english));
    }
    EXPECT_EQ(pseudotext("Step###step"), "[SStéép###step]");
    EXPECT_EQ(pseudotext("{1}/{2}"), "[{1}/{2}]");
}
