// About, across the foot of the teaching tools.
#include "app/display/panel/parts.h"

#include "app/texts/texts.h"

namespace app::display::panel {

void drawaboutbutton(const FrameView &frame, const Sizes &sizes) {
    for (std::size_t i = 0; i < panelcontrols.size(); ++i) {
        const PanelControl &c = panelcontrols[i];
        if (c.group == PanelGroup::about) {
            finish(i, button(text(c.name) + idof(c), {sizes.row, sizes.target}), frame);
        }
    }
}

} // namespace app::display::panel
