// About, across the foot of the teaching tools.
#include "app/display/panel/parts.h"

#include "app/texts/texts.h"

namespace app::display::panel {

void drawaboutbutton(const FrameView &frame, const Sizes &sizes) {
    eachrow(PanelGroup::about, [&](std::size_t i, const PanelControl &c, bool) {
        finish(i, button(text(c.name) + idof(c), {sizes.row, sizes.target}), frame);
    });
}

} // namespace app::display::panel
