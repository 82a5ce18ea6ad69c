#pragma once

#include <QString>
#include <QVariantMap>

#include "core/i18n/app_lang.h"

namespace tickvale {

// The settings dialog's texts in one language, by name: "title", "syncSection", "generate", …
QVariantMap settingsTexts(AppLang lang);

}  // namespace tickvale
