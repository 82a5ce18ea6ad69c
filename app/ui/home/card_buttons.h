#pragma once

#include <QString>
#include <QVariantList>

#include "core/i18n/app_lang.h"
#include "ui/home/home_sections.h"

namespace tickvale {

// The action row a selected card unfolds, by the card's kind, in order. Each entry is a map of
// "action" (the name CardActions and the dialogs answer to), "label", and "look": "filled",
// "plain", "accentText" or "danger".
QVariantList cardButtons(HomeRow::CardKind kind, AppLang lang);

}  // namespace tickvale
