/*
 * Maps a sync snapshot to a finished look without keeping state, so equal inputs give equal looks
 * that can be compared.
 */
#include "ui/home/sync_button_look.h"

#include "core/i18n/app_strings.h"

namespace tickvale {

SyncButtonLook SyncButtonLook::of(const SyncSnapshot& snapshot, AppLang lang,
                                  const QDateTime& now) {
  const AppStrings strings = AppStrings::of(lang);
  switch (snapshot.phase) {
    case SyncPhase::syncing:
      return {LineIcon::Glyph::SyncArrows, QStringLiteral("accent"),
              pickText(lang, QStringLiteral("Синхронизация…"), QStringLiteral("Syncing…"),
                       QStringLiteral("Synchronisation…")),
              true};
    case SyncPhase::synced: {
      // A synced snapshot without a time shows the current one. The conversion to local time comes
      // before formatting, so the tooltip reads in the user's zone.
      const QDateTime at = snapshot.lastSyncAt.value_or(now).toLocalTime();
      return {LineIcon::Glyph::CloudCheck, QStringLiteral("success"),
              strings.syncStatusOk(at.toString(QStringLiteral("HH:mm")))};
    }
    case SyncPhase::error:
      // An error without a code is worded as "offline".
      return {LineIcon::Glyph::CloudOff, QStringLiteral("danger"),
              strings.syncStatusError(snapshot.error.value_or(QStringLiteral("offline")))};
    // Leaves the switch for the look below it.
    case SyncPhase::disabled:
      break;
  }
  return {LineIcon::Glyph::CloudOff, QStringLiteral("textMuted"),
          pickText(lang, QStringLiteral("Синхронизация выключена"), QStringLiteral("Sync disabled"),
                   QStringLiteral("Synchro désactivée"))};
}

}  // namespace tickvale
