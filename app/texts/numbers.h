// Numbers as the reader writes them: the one place that turns a number
// into text for the user, with the current language's decimal separator
// (a comma in Spanish, German and French).
#pragma once

#include <string>

namespace app {

// `v` written by the printf conversion `format` (one floating-point
// conversion: "%.3g", "%.2e"...), its decimal point as the current
// language writes it.
std::string localnumber(const char *format, double v);

} // namespace app
