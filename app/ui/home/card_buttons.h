#pragma once

#include <QString>
#include <QVariantList>

#include "core/i18n/app_lang.h"
#include "ui/home/home_sections.h"

namespace tickvale {

// The action row a selected card unfolds, by the card's kind, in order. Each entry is a map of
// "action" (a CardButton::Action), "label", "look" ("filled",
// "plain", "accentText" or "danger") and "icon" (a LineIcon glyph, or -1 for none).
QVariantList cardButtons(HomeRow::CardKind kind, AppLang lang);

}  // namespace tickvale
