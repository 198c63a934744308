// The one way the program tells the page round the canvas that something
// changed: a change by its name, with a value, handled by the page's own
// script (shell.html's `told`). Every value goes in as text, never as
// HTML.
//
//   theme       "projector", "contrast" or "dark": the page's colours
//   pagebar     the page's bar's distance from the bottom, in % of the height
//   linknotice  the address's moment could not be read
//   replaying   how much of the moment is replayed, in %; empty
//               once it is
//   copylink    this moment's text: its link goes on the clipboard
//   say         words for the live region
#pragma once

#include <string>

namespace app::display {

void tellpage(const char *what, const std::string &value = {});

} // namespace app::display
