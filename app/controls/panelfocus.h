// The index in panelcontrols.h's table of the control with keyboard focus, -1 for none.
#pragma once

namespace app {
extern int panelfocus;
}
