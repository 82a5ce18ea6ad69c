#pragma once

#include <QDateTime>
#include <QString>

#include "core/i18n/app_lang.h"
#include "core/sync/sync_snapshot.h"
#include "ui/effects/line_icon.h"

namespace tickvale {

// The toolbar's sync button for one sync state: its icon, its colour's palette role and its
// tooltip.
struct SyncButtonLook {
  LineIcon::Glyph glyph = LineIcon::Glyph::CloudOff;
  // "textMuted", "accent", "success" or "danger".
  QString tone;
  QString toolTip;
  // The arrows turn while a cycle runs.
  bool spinning = false;

  static SyncButtonLook of(const SyncSnapshot& snapshot, AppLang lang, const QDateTime& now);

  bool operator==(const SyncButtonLook&) const = default;
};

}  // namespace tickvale
