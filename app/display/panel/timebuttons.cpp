// Pause (Resume while time stands still) and Step, side by side.
#include "app/display/panel/parts.h"

#include "app/texts/texts.h"

namespace app::display::panel {

void drawtimecontrols(const FrameView &frame, const Sizes &sizes) {
    eachrow(PanelGroup::time, [&](std::size_t i, const PanelControl &c, bool first) {
        if (!first) {
            ImGui::SameLine();
        }
        // Pause says what it will do: Resume while time stands still.
        const Text label = c.control.kind == ControlKind::togglepause
                               ? (frame.paused ? Text::resume : Text::pause)
                               : (c.control.kind == ControlKind::step ? Text::step : c.name);
        finish(i, button(text(label) + idof(c), {sizes.half, sizes.target}), frame);
    });
}

} // namespace app::display::panel
