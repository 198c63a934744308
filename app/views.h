// Which teaching views are shown: each off at start.
#pragma once

namespace app {
inline bool showvectors = false;
inline bool showenergy = false;
} // namespace app
