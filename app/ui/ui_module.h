#pragma once

namespace tickvale {

// Makes the window's QML module ready in this process: its C++ types registered although the
// module is linked statically. Call before loading any page.
void prepareUiModule();

}  // namespace tickvale
