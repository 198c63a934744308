// What of the picture's help is shown unfolded: the colour key of its
// lines and the legend of the controls along the bottom edge. Both at
// start; each folded and unfolded by its check box (panelcontrols.h). A
// reset ("1") leaves them as they are.
#pragma once

namespace app {

struct HelpShown {
    bool key = true;
    bool legend = true;
    bool operator==(const HelpShown &) const = default;
};

HelpShown helpshown();
void sethelpshown(const HelpShown &h);

} // namespace app
