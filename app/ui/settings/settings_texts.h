#pragma once

#include <QString>
#include <QVariantMap>

#include <optional>

#include "core/i18n/app_lang.h"
#include "core/models/settings_enums.h"

namespace tickvale {

// The settings dialog's texts in one language, by name: "title", "syncSection", "generate", …
// The "tip" says where a closed window goes: to the tray, or minimised when there is none; the
// "nagsHint" tells the follow-up timings chosen; the "quickAddHint" the keys the desktop bound to
// quick add, or, where it bound none, the command to bind by hand.
QVariantMap settingsTexts(AppLang lang, bool systemTrayAvailable,
                          FollowUps followUps = FollowUps::standard,
                          const std::optional<QString>& quickAddShortcut = std::nullopt);

}  // namespace tickvale
