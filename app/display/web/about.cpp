// The About entry in the browser: the page's own dialog, which holds the
// notices as text the page was built with, readable by a screen reader.
#include "app/display/about.h"

#include "app/controls/panelcontrols.h"
#include "app/texts/texts.h"
#include "version.h"

#include <emscripten.h>

namespace app::display {

namespace {

EM_JS(void, showaboutdialog,
      (const char *title, const char *version, const char *versionline, const char *licence,
       const char *close),
      {
          var dialog = document.getElementById('about');
          if (!dialog || !dialog.showModal)
              return;
          document.getElementById('about-title').textContent = UTF8ToString(title);
          document.getElementById('about-version').textContent =
              UTF8ToString(versionline).replace('%s', UTF8ToString(version));
          document.getElementById('about-licence').textContent = UTF8ToString(licence);
          document.getElementById('about-close').textContent = UTF8ToString(close);
          if (!dialog.open)
              dialog.showModal();
      });

} // namespace

void openabout() {
    showaboutdialog(text(Text::abouttitle), app::version, app::aboutversion,
                    text(Text::aboutlicence), text(Text::aboutclose));
}

// The dialog is the page's, over the canvas: nothing to draw.
ToolsWindow drawabout() {
    return {};
}

} // namespace app::display
