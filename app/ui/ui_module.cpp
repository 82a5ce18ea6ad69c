#include "ui/ui_module.h"

// Generated with the module. The module registers itself from a static object in the same file,
// which a static link drops unless something refers to that file.
void qml_register_types_Tickvale_Ui();

namespace tickvale {

void prepareUiModule() {
  [[maybe_unused]] static void (*volatile keepRegistration)() = &qml_register_types_Tickvale_Ui;
}

}  // namespace tickvale
