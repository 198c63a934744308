// Which language the demo speaks: the first of the user's preferred
// languages that it ships, else English. Pure; the platform files gather
// the preferences (app/display/desktop/preferredlanguages.cpp from the
// environment and the system's locale, app/display/web/... from the
// page's address and the browser).
#pragma once

#include "app/texts/texts.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

// The first of `preferred` (best first; language tags "de-AT", "zh-Hans-CN"
// or locale names "de_DE.UTF-8") whose language is shipped, the
// pseudo-language "qps" included; English when none is.
Language chooselanguage(const std::vector<std::string> &preferred);

// The shipped language `tag` names, if any.
std::optional<Language> findlanguage(std::string_view tag);

// The environment's preferences, best first: the list in LANGUAGE
// (separated by colons), then the first of LC_ALL, LC_MESSAGES and LANG
// that is set. Null or empty values say nothing, nor do "C" and "POSIX".
std::vector<std::string> environmentlanguages(const char *language, const char *lcall,
                                              const char *lcmessages, const char *lang);

// Whether `tag` is a well-formed language tag: letters, then subtags of
// letters and digits after hyphens, at most 35 characters. The page's
// address (app/moments/address.h) offers only such a tag.
bool welltag(std::string_view tag);

} // namespace app
