// Which language the demo speaks: from the environment's variables, from
// the page's address (untrusted, read strictly) and the browser's list.
#include "app/texts/language.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

using namespace app;

TEST(LanguageTest, TheFirstShippedLanguageWins) {
    const struct {
        std::vector<std::string> preferred;
        Language chosen;
    } cases[] = {
        {{}, Language::en},
        {{"de"}, Language::de},
        {{"de-AT", "fr"}, Language::de},
        {{"pt-BR", "fr-CA", "de"}, Language::fr},
        {{"zh-Hans-CN"}, Language::zh},
        {{"zh_CN.UTF-8"}, Language::zh},
        {{"es_ES.UTF-8@euro"}, Language::es},
        {{"DE-de"}, Language::de},
        {{"qps"}, Language::qps},
        {{"qps-ploc"}, Language::qps},
        {{"xx", "ja"}, Language::en},
        {{"", "-", "d"}, Language::en},
        {{"english"}, Language::en},
        {{"deutsch"}, Language::en}, // not "de"
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.preferred.empty() ? "(none)" : c.preferred.front());
        EXPECT_EQ(chooselanguage(c.preferred), c.chosen);
    }
}

TEST(LanguageTest, TheEnvironmentSaysWhatGettextWouldRead) {
    using List = std::vector<std::string>;
    EXPECT_EQ(environmentlanguages(nullptr, nullptr, nullptr, nullptr), List{});
    EXPECT_EQ(environmentlanguages("de:fr::es", nullptr, nullptr, "en_GB.UTF-8"),
              (List{"de", "fr", "es", "en_GB.UTF-8"}));
    // The first of LC_ALL, LC_MESSAGES and LANG that is set decides.
    EXPECT_EQ(environmentlanguages("", "fr_FR.UTF-8", "de_DE", "es_ES"), List{"fr_FR.UTF-8"});
    EXPECT_EQ(environmentlanguages(nullptr, "", "de_DE", "es_ES"), List{"de_DE"});
    EXPECT_EQ(environmentlanguages(nullptr, "C", "de_DE", "es_ES"), List{});
    EXPECT_EQ(environmentlanguages("POSIX", nullptr, nullptr, "C"), List{});
    EXPECT_EQ(chooselanguage(environmentlanguages("", "", "", "fr_BE.UTF-8")), Language::fr);
}
