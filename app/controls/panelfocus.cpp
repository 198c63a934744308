// No control of the panel has keyboard focus at start.
#include "app/controls/panelfocus.h"

namespace app {
int panelfocus = -1;
}
