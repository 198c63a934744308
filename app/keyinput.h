// The keyboard commands: "1" resets, the arrow keys kick the test body.
#pragma once

#include "scene.h"

namespace app {

void keyInput(const KeyEvent &evt);

} // namespace app
