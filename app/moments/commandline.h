// What the desktop program's command line asks for: a moment to start at
// (`--moment TEXT`, TEXT as it follows `?m=` in a link, read by the same
// strict reader, moment.h), a language (`--lang de`) or the help. Pure.
#pragma once

#include "app/moments/moment.h"
#include "app/texts/texts.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

struct CommandLine {
    std::optional<Moment> moment;
    std::optional<Language> language;
    bool help = false;
    // What is wrong, in one line; empty when the line was read.
    std::string error;
};

// The arguments after the program's name.
CommandLine readcommandline(const std::vector<std::string_view> &args);

// What --help prints.
extern const char *const commandlinehelp;

// The exit status for a command line that cannot be read.
inline constexpr int badcommandline = 2;

} // namespace app
