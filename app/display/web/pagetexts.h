// The words of the page round the canvas (shell.html) in the current
// language, and its lang attribute: written at start and at every change of
// language. The page's own HTML holds the English ones until then.
#pragma once

namespace app::display::page {

// Writes the page's words and lang attribute in the current language.
void showtexts();

} // namespace app::display::page
