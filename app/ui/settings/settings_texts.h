#pragma once

#include <QString>
#include <QVariantMap>

#include "core/i18n/app_lang.h"

namespace tickvale {

// The settings dialog's texts in one language, by name: "title", "syncSection", "generate", …
// The "tip" says where a closed window goes: to the tray, or minimised when there is none.
QVariantMap settingsTexts(AppLang lang, bool systemTrayAvailable);

}  // namespace tickvale
