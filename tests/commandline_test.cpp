// The desktop's command line: a moment, a language or the help, each read
// strictly; anything else is one line of error and nothing else.
#include "app/moments/commandline.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

using namespace app;

// Each row goes through readcommandline and is checked on four results: the moment, the language,
// the help flag and whether there is an error. A row that expects an error expects the other three
// empty, even where a valid part came first: a good moment given twice yields no moment, and
// --help before --bogus yields no help.
TEST(CommandLineTest, EachArgumentIsReadStrictly) {
    // Serves both as input and as expected output, so it must be spelled exactly as writemoment
    // writes it back.
    const char *good = "k=120u,300d;s=450;p=1;r=1;v=1000";
    const struct {
        std::vector<std::string_view> args;
        std::optional<std::string> moment; // as written back
        std::optional<Language> language;
        bool help;
        bool error;
    } cases[] = {
        {{}, std::nullopt, std::nullopt, false, false},
        {{"--moment", good}, good, std::nullopt, false, false},
        {{"--moment=s=3;p=0;r=x16;v=0001"}, "s=3;p=0;r=x16;v=0001", std::nullopt, false, false},
        {{"--lang", "de"}, std::nullopt, Language::de, false, false},
        {{"--lang=zh", "--moment", good}, good, Language::zh, false, false},
        {{"--help"}, std::nullopt, std::nullopt, true, false},
        {{"-h"}, std::nullopt, std::nullopt, true, false},
        {{"--moment"}, std::nullopt, std::nullopt, false, true},
        {{"--moment", "s=1"}, std::nullopt, std::nullopt, false, true},
        {{"--moment", "?m=s=0;p=0;r=1;v=0000"}, std::nullopt, std::nullopt, false, true},
        {{"--moment="}, std::nullopt, std::nullopt, false, true},
        {{"--moment", good, "--moment", good}, std::nullopt, std::nullopt, false, true},
        {{"--lang", "xx"}, std::nullopt, std::nullopt, false, true},
        {{"--lang", "qps"}, std::nullopt, std::nullopt, false, true},
        {{"--lang", "<de>"}, std::nullopt, std::nullopt, false, true},
        {{"--lang"}, std::nullopt, std::nullopt, false, true},
        {{"--langs=de"}, std::nullopt, std::nullopt, false, true},
        {{"--help", "--bogus"}, std::nullopt, std::nullopt, false, true},
        {{"moment"}, std::nullopt, std::nullopt, false, true},
    };
    for (const auto &c : cases) {
        std::string what;
        for (std::string_view a : c.args) {
            what += std::string(a) + " ";
        }
        // Names the failing row by its arguments, since the table has no label column.
        SCOPED_TRACE(what);
        const CommandLine l = readcommandline(c.args);
        // The moment is compared as text and dereferenced only when present. The explicit optional
        // type is needed because a string and nullopt have no common type for the conditional.
        EXPECT_EQ(l.moment ? std::optional<std::string>(writemoment(*l.moment)) : std::nullopt,
                  c.moment);
        EXPECT_EQ(l.language, c.language);
        EXPECT_EQ(l.help, c.help);
        EXPECT_EQ(!l.error.empty(), c.error);
        // Runs for the good rows too, where an empty error passes.
        EXPECT_EQ(l.error.find('\n'), std::string::npos) << "one line";
    }
}
