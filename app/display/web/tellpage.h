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
//   ready       the program runs on the address's moment, replayed: the
//               page's own controls (Copy link) may act on it from now
//   copylink    this moment's text: its link goes on the clipboard
//   say         words for the live region
//   probe       the address asks for the tests' record (probe.h): the
//               page publishes window.orbitalkick, with its start so far
#pragma once

#include <string>

namespace app::display {

void tellpage(const char *what, const std::string &value = {});

} // namespace app::display
