#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

#include "core/i18n/app_lang.h"
#include "core/ical/ical_import_error.h"
#include "core/ical/ical_import_result.h"
#include "core/update/update_stage.h"

namespace tickvale {

// The string catalogue bound to one language. Cheap and immutable: make a new one with of()
// whenever texts are needed, so a change of language shows at the next use.
class AppStrings {
 public:
  static AppStrings of(AppLang lang) { return AppStrings(lang); }

  AppLang lang() const { return _lang; }

  // The text unless it is blank; else "Message" — with "from <origin>" when asked and known.
  QString reminderTitle(const QString& text, const std::optional<QString>& origin,
                        bool withOrigin = false) const;
  QString menuMoreReminders(qint64 count) const;
  QString syncStatusOk(const QString& time) const;
  QString syncStatusError(const QString& error) const;
  // Why a sync server address was refused: it would carry the key unencrypted.
  QString insecureSyncAddress() const;
  QString updateInstallError(const QString& code) const;
  QString updateAvailableVersion(const QString& version) const;
  QString updateVersionChange(const QString& from, const QString& to) const;
  // The stage's label, followed by the rounded percentage when a fraction (0 to 1) is given.
  QString updateStageLabel(UpdateStage stage, std::optional<double> fraction = {}) const;

  QString dueNotificationLabel() const;
  QString repeatNotificationLabel() const;
  // "от" / "from" / "de", the word before a sender's name.
  QString originWord() const;
  // "в" / "at" / "à", the word between a day and a clock time.
  QString atWord() const;
  QString today() const;
  QString tomorrow() const;

  // The answers to a time typed into a notification: the new time ("tomorrow at 09:00"), or why
  // the reminder stayed as it was.
  QString snoozedUntil(const QString& when) const;
  QString snoozeFoundNoTime(const QString& typed) const;
  QString snoozeReminderGone() const;

  // The window shown when the data cannot be opened at start.
  QString storeOpenFailed() const;
  // Shown instead of the window when one of its pages fails to load.
  QString windowLoadFailed() const;
  QString quit() const;

  // Why an iCalendar file was refused; nothing of it was imported.
  QString icalImportError(IcalImportErrorCode code) const;
  // The lines that report an import: created, then updated, unchanged, repeats kept as their
  // next occurrence and skipped items by reason, each only when its count is not 0 (the first
  // always).
  QStringList icalImportSummary(const IcalImportResult& result, const ImportCounts& counts) const;
  QString icalExportFailed() const;
  QString icalExported(qint64 count) const;
  // How to call the command line's commands.
  QString commandUsage() const;

  // The fixed texts of the tray menu, by label key. The caller adds "language",
  // "menuBarDisplay" and "more", which depend on settings and counts.
  QMap<QString, QString> menuLabels() const;

 private:
  explicit AppStrings(AppLang lang) : _lang(lang) {}

  QString pick(const QString& ru, const QString& en, const QString& fr) const {
    return pickText(_lang, ru, en, fr);
  }

  AppLang _lang;
};

}  // namespace tickvale
