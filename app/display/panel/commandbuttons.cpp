// The commands' buttons: the kicks and the reset, each labelled with its
// key over what it does, and Whole orbit, two to a row as the keys pair
// up: Up Down, Left Right, then 1 and Whole orbit.
#include "app/display/panel/parts.h"

#include "app/texts/texts.h"

namespace app::display::panel {

void drawcommands(const FrameView &frame, const Sizes &sizes) {
    std::size_t drawn = 0;
    eachrow(PanelGroup::commands, [&](std::size_t i, const PanelControl &c, bool) {
        const std::string label = c.keylabel != nullptr
                                      ? std::string(c.keylabel) + "\n" + text(c.keyname) + idof(c)
                                      : text(c.name) + idof(c);
        if (drawn++ % 2 == 1) {
            ImGui::SameLine();
        }
        finish(i, button(label, {sizes.half, sizes.command}), frame);
    });
}

} // namespace app::display::panel
