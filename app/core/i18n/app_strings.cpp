/*
 * Builds the texts shown to the user in Russian, English or French. A method hands its variants to
 * pick, which returns the one for the object's language, and joins on varying parts such as a time
 * or a version. The variants go in the order ru, en, fr; all are QString, so a swapped pair still
 * compiles and shows the wrong language. Install errors are first looked up by code in a table of
 * texts. The methods are const and can be called in any order.
 */
#include "core/i18n/app_strings.h"

#include <cmath>

#include "core/sync/sync_failure.h"

namespace tickvale {
namespace {

// One message and the error codes that lead to it. The table entries are filled by position, so
// the order of the fields here must match the order of the texts there.
struct InstallErrorText {
  QStringList codes;
  QString ru;
  QString en;
  QString fr;
};

// Returns a reference into tables that are built on the first call and live until the program
// ends, so the caller may keep it without copying.
const InstallErrorText& installErrorFor(const QString& code) {
  static const QList<InstallErrorText> kTexts = {
      {{"signature", "integrity"},
       "Обновление не прошло проверку. Файлы не заменены.",
       "Update verification failed. No files were replaced.",
       "Vérification échouée. Aucun fichier remplacé."},
      {{"apk_signature"},
       "Подпись APK не совпадает с установленной версией. Данные сохранены.",
       "APK signer differs from the installed app. Your data is unchanged.",
       "La signature APK diffère. Vos données sont conservées."},
      {{"archive", "package"},
       "Пакет обновления повреждён или несовместим.",
       "The update package is damaged or incompatible.",
       "Le paquet est endommagé ou incompatible."},
      {{"permission"},
       "Нет разрешения на установку. Разрешите «Установка неизвестных приложений» для Tickvale "
       "в настройках Android и повторите.",
       "Install permission is missing. Allow “Install unknown apps” for Tickvale in Android "
       "settings, then try again.",
       "Autorisation d’installation manquante. Autorisez « Installer des applis inconnues » pour "
       "Tickvale dans les réglages Android, puis réessayez."},
      {{"cancelled"}, "Обновление отменено.", "Update cancelled.", "Mise à jour annulée."},
      {{"busy"},
       "Обновление уже выполняется.",
       "An update is already in progress.",
       "Une mise à jour est déjà en cours."},
      {{"rollback"},
       "Обновление не запустилось. Восстановлена предыдущая версия.",
       "The update failed to start. The previous version was restored.",
       "Échec du démarrage. La version précédente a été restaurée."},
      {{"manifest"},
       "Подписанный выпуск пока недоступен.",
       "A signed release is not available yet.",
       "Aucune version signée disponible pour le moment."},
      {{"download"},
       "Не удалось скачать обновление. Проверьте соединение.",
       "Could not download the update. Check your connection.",
       "Téléchargement impossible. Vérifiez la connexion."},
      {{"version"},
       "Этот выпуск уже установлен или устарел.",
       "This release is already installed or older.",
       "Cette version est déjà installée ou plus ancienne."},
  };
  // Has no codes because the search does not look at it; it is the answer for a code that the
  // table lacks.
  static const InstallErrorText kAnyOther{
      {},
      "Не удалось обновить приложение. Текущая версия сохранена.",
      "Could not update the app. The current version was kept.",
      "Mise à jour impossible. La version actuelle est conservée."};
  // The first entry listing the code wins, so a code repeated in a later entry would have no
  // effect there. The comparison is exact, including case.
  for (const InstallErrorText& text : kTexts) {
    if (text.codes.contains(code)) return text;
  }
  return kAnyOther;
}

}  // namespace

QString AppStrings::reminderTitle(const QString& text, const std::optional<QString>& origin,
                                  bool withOrigin) const {
  // Trimming serves only the test for blankness: a text with content is returned with its outer
  // spaces intact.
  if (!text.trimmed().isEmpty()) return text;
  const QString fallback =
      pick(QStringLiteral("Сообщение"), QStringLiteral("Message"), QStringLiteral("Message"));
  // A blank origin counts as unknown; otherwise the title would end in a dangling "from". In
  // English, a blank text with origin "Work" gives "Message from Work" when withOrigin is set, and
  // "Message" when it is not.
  if (withOrigin && origin && !origin->trimmed().isEmpty()) {
    return fallback + u' ' + originWord() + u' ' + *origin;
  }
  return fallback;
}

// The phrases are worded so that the noun is left out and nothing has to agree with the number: 3
// gives "3 more… — show all" in English.
QString AppStrings::menuMoreReminders(qint64 count) const {
  const QString n = QString::number(count);
  return pick(QStringLiteral("Ещё ") + n + QStringLiteral("… — показать все"),
              n + QStringLiteral(" more… — show all"),
              n + QStringLiteral(" de plus… — tout afficher"));
}

// The time ends the sentence in all three languages, so it can simply be appended.
QString AppStrings::syncStatusOk(const QString& time) const {
  return pick(QStringLiteral("Синхронизировано в "), QStringLiteral("Synced at "),
              QStringLiteral("Synchronisé à ")) +
         time;
}

// The error is either the marker kInsecureAddress, which is swapped for a readable explanation in
// the current language, or some other text, which is shown untranslated as received.
QString AppStrings::syncStatusError(const QString& error) const {
  return pick(QStringLiteral("Ошибка синка: "), QStringLiteral("Sync error: "),
              QStringLiteral("Erreur de synchro : ")) +
         (error == SyncFailure::kInsecureAddress ? insecureSyncAddress() : error);
}

// Begins in lower case in each language, so that it reads on after the colon that syncStatusError
// puts before it.
QString AppStrings::insecureSyncAddress() const {
  return pick(
      QStringLiteral("адрес сервера должен начинаться с https:// (http:// — только для этого "
                     "компьютера), иначе ключ уйдёт в открытом виде"),
      QStringLiteral("the server address must start with https:// (http:// only for this "
                     "computer), or the key would travel unencrypted"),
      QStringLiteral("l’adresse du serveur doit commencer par https:// (http:// seulement pour "
                     "cet ordinateur), sinon la clé circulerait en clair"));
}

// Several codes can share a text: "signature" and "integrity" both report a failed verification.
// An unlisted code gives the general message that the current version was kept.
QString AppStrings::updateInstallError(const QString& code) const {
  const InstallErrorText& text = installErrorFor(code);
  return pick(text.ru, text.en, text.fr);
}

// The "v" belongs to the phrase, so version must come without one: "2.1" gives "New version
// available: v2.1".
QString AppStrings::updateAvailableVersion(const QString& version) const {
  return pick(QStringLiteral("Доступна новая версия: v"),
              QStringLiteral("New version available: v"),
              QStringLiteral("Nouvelle version disponible : v")) +
         version;
}

// Needs no pick, as the arrow reads the same in each language.
QString AppStrings::updateVersionChange(const QString& from, const QString& to) const {
  return from + QStringLiteral(" → ") + to;
}

QString AppStrings::updateStageLabel(UpdateStage stage, std::optional<double> fraction) const {
  QString label;
  // Without a default branch, compilers that check enum switches can point out a newly added stage
  // here; its label would otherwise stay empty.
  switch (stage) {
    case UpdateStage::downloading:
      label = pick(QStringLiteral("Загрузка"), QStringLiteral("Downloading"),
                   QStringLiteral("Téléchargement"));
      break;
    case UpdateStage::verifying:
      label = pick(QStringLiteral("Проверка подписи и файла…"), QStringLiteral("Verifying update…"),
                   QStringLiteral("Vérification…"));
      break;
    case UpdateStage::preparing:
      label = pick(QStringLiteral("Подготовка обновления…"), QStringLiteral("Preparing update…"),
                   QStringLiteral("Préparation…"));
      break;
    case UpdateStage::restarting:
      label = pick(QStringLiteral("Перезапуск…"), QStringLiteral("Restarting…"),
                   QStringLiteral("Redémarrage…"));
      break;
  }
  if (!fraction) return label;
  // The percentage is added to whichever stage was given, and rounds to the nearest whole number
  // with halves going up: 0.125 becomes 12.5 and then 13, so the text ends in "13%". The fraction
  // is not clamped, so the caller must keep it within 0 to 1.
  return label + u' ' + QString::number(std::llround(*fraction * 100)) + u'%';
}

QString AppStrings::dueNotificationLabel() const {
  return pick(QStringLiteral("🔔 Напоминание"), QStringLiteral("🔔 Reminder"),
              QStringLiteral("🔔 Rappel"));
}

QString AppStrings::repeatNotificationLabel() const {
  return pick(QStringLiteral("🔁 Повторное напоминание"), QStringLiteral("🔁 Reminder follow-up"),
              QStringLiteral("🔁 Rappel de suivi"));
}

// Comes without spaces; reminderTitle puts them on both sides.
QString AppStrings::originWord() const {
  return pick(QStringLiteral("от"), QStringLiteral("from"), QStringLiteral("de"));
}

QString AppStrings::atWord() const {
  return pick(QStringLiteral("в"), QStringLiteral("at"), QStringLiteral("à"));
}

QString AppStrings::today() const {
  return pick(QStringLiteral("Сегодня"), QStringLiteral("Today"), QStringLiteral("Aujourd’hui"));
}

QString AppStrings::tomorrow() const {
  return pick(QStringLiteral("Завтра"), QStringLiteral("Tomorrow"), QStringLiteral("Demain"));
}

QString AppStrings::storeOpenFailed() const {
  return pick(QStringLiteral("Tickvale не может открыть свои данные."),
              QStringLiteral("Tickvale cannot open its data."),
              QStringLiteral("Tickvale ne peut pas ouvrir ses données."));
}

QString AppStrings::windowLoadFailed() const {
  return pick(QStringLiteral("Tickvale не может показать своё окно."),
              QStringLiteral("Tickvale cannot show its window."),
              QStringLiteral("Tickvale ne peut pas afficher sa fenêtre."));
}

QString AppStrings::quit() const {
  return pick(QStringLiteral("Выйти"), QStringLiteral("Quit"), QStringLiteral("Quitter"));
}

// The placeholder is filled after the language is chosen, so each translation may put the time
// where its grammar wants it. "tomorrow at 09:00" gives "Snoozed until tomorrow at 09:00".
QString AppStrings::snoozedUntil(const QString& when) const {
  return pick(QStringLiteral("Отложено: %1"), QStringLiteral("Snoozed until %1"),
              QStringLiteral("Reporté : %1"))
      .arg(when);
}

// Quotes what the user typed. Only one arg call is made, so a "%1" inside the typed text is shown
// literally and not replaced.
QString AppStrings::snoozeFoundNoTime(const QString& typed) const {
  return pick(QStringLiteral("В «%1» нет времени. Напоминание не изменено."),
              QStringLiteral("No time found in “%1”. The reminder was not changed."),
              QStringLiteral("Aucune heure trouvée dans « %1 ». Le rappel n’a pas été modifié."))
      .arg(typed);
}

QString AppStrings::snoozeReminderGone() const {
  return pick(QStringLiteral("Этого напоминания больше нет."),
              QStringLiteral("This reminder no longer exists."),
              QStringLiteral("Ce rappel n’existe plus."));
}

// The keys are the same in every language and only the texts change. QMap sorts by key, so the
// order of the entries below does not reach the caller.
QMap<QString, QString> AppStrings::menuLabels() const {
  // Keys are plain ASCII, for which Latin-1 decoding is enough. The texts hold Cyrillic, accents
  // and typographic signs, so they must be decoded as UTF-8 or they would come out garbled.
  auto entry = [this](const char* key, const char* ru, const char* en, const char* fr) {
    return std::pair(QString::fromLatin1(key),
                     pick(QString::fromUtf8(ru), QString::fromUtf8(en), QString::fromUtf8(fr)));
  };
  return {
      entry("appTitle", "Tickvale", "Tickvale", "Tickvale"),
      entry("overdue", "просрочено", "overdue", "en retard"),
      entry("quickAdd", "Быстрое напоминание…", "Quick reminder…", "Rappel rapide…"),
      entry("openApp", "Открыть Tickvale", "Open Tickvale", "Ouvrir Tickvale"),
      entry("open", "Открыть", "Open", "Ouvrir"),
      entry("settings", "Настройки…", "Settings…", "Paramètres…"),
      entry("quitApp", "Выйти из Tickvale", "Quit Tickvale", "Quitter Tickvale"),
      entry("noActive", "Нет активных напоминаний", "No active reminders", "Aucun rappel actif"),
      entry("done", "Готово", "Done", "Terminé"),
      entry("snooze10m", "+10 мин", "+10 min", "+10 min"),
      entry("checkUpdates", "Проверить обновления…", "Check for Updates…",
            "Vérifier les mises à jour…"),
      entry("snooze1h", "+1 час", "+1 hour", "+1 heure"),
      entry("evening", "На вечер", "This evening", "Ce soir"),
      entry("tomorrow", "Завтра утром", "Tomorrow morning", "Demain matin"),
      entry("delete", "Удалить", "Delete", "Supprimer"),
      entry("snoozeUntil", "Отложить до…", "Snooze until…", "Reporter à…"),
      entry("runningWithoutTray", "Tickvale работает — откройте его из меню приложений",
            "Tickvale is running — open it from the applications menu",
            "Tickvale est lancé — ouvrez-le depuis le menu des applications"),
  };
}

}  // namespace tickvale
