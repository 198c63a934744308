// The languages the user prefers, best first, as the platform tells them:
// on the desktop the environment (and on Windows the user's locale), in the
// browser the page's address (?lang=) and then the browser's languages.
// app/texts/language.h chooses among them.
#pragma once

#include <string>
#include <vector>

namespace app::display {

std::vector<std::string> preferredlanguages();

} // namespace app::display
