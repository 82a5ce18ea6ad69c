#pragma once

namespace tickvale {

// Makes the window's QML module ready in this process: its C++ types registered although the
// module is linked statically, and the bundled fonts loaded. Call before loading any page;
// returns false when a bundled font is missing.
bool prepareUiModule();

}  // namespace tickvale
