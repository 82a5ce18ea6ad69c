/*
 * Builds the map of texts for one interface language from a constant table that holds each text in
 * Russian, English and French. settingsTexts first copies the whole table into the map in the
 * chosen language, then reworks the few texts that depend on the tray, the follow-up choice and
 * the quick-add keys. The alternatives for those texts are ordinary table rows, so they enter the
 * map with the rest and are taken out again before it is returned. No state survives a call: a
 * change of language or of an input shows only in a newly built map.
 */
#include "ui/settings/settings_texts.h"

#include "core/scheduler/nag_timings.h"

namespace tickvale {
namespace {

// One row of the table, filled by position. All four members have the same type, so two swapped
// texts still compile and simply show the wrong language; a new row must keep the order name,
// Russian, English, French. A row with fewer strings also compiles and leaves the remaining
// pointers null.
struct Entry {
  // The key in the resulting map. settingsTexts looks some of these names up as literals, so
  // renaming such a row means changing the literal there too.
  const char* name;
  // The texts are UTF-8. A %1 in one marks where settingsTexts puts a value, and it has to be
  // present in all three languages, or that language loses the value.
  const char* ru;
  const char* en;
  const char* fr;
};

// clang-format off
constexpr Entry kEntries[] = {
    {"title", "Настройки", "Settings", "Paramètres"},
    {"close", "Закрыть", "Close", "Fermer"},
    {"languageSection", "Язык интерфейса", "Interface language", "Langue de l’interface"},
    {"appearanceSection", "Оформление и шрифт", "Appearance & Font", "Apparence et police"},
    {"colorMode", "Режим яркости", "Color mode", "Mode d’affichage"},
    {"visualTheme", "Тема оформления и шрифт", "Visual theme & font", "Thème visuel et police"},
    {"syncSection", "Облачная синхронизация", "Cloud Sync", "Synchronisation cloud"},
    {"syncSwitch", "Включить синхронизацию между устройствами", "Enable sync across devices",
     "Activer la synchronisation multi-appareils"},
    {"urlLabel", "URL синк-сервера", "Sync server URL", "URL du serveur de synchro"},
    {"keyLabel", "Ключ синхронизации (Sync Key)", "Sync Key", "Clé de synchronisation (Sync Key)"},
    {"keyWarning",
     "Никому не передавайте ключ: с ним можно читать и менять все ваши напоминания. Отправляйте его только боту в личном чате.",
     "Never share this key: anyone who has it can read and change all your reminders. Send it only to the bot in a private chat.",
     "Ne partagez jamais cette clé : quiconque la possède peut lire et modifier tous vos rappels. Envoyez-la uniquement au bot, en message privé."},
    {"generate", "Сгенерировать", "Generate", "Générer"},
    {"copy", "Копировать", "Copy", "Copier"},
    {"showKey", "Показать ключ", "Show key", "Afficher la clé"},
    {"hideKey", "Скрыть ключ", "Hide key", "Masquer la clé"},
    {"copied", "Ключ скопирован в буфер обмена", "Sync key copied to clipboard",
     "Clé copiée dans le presse-papiers"},
    {"syncNow", "Синхронизировать сейчас", "Sync now", "Synchroniser maintenant"},
    {"syncHelp",
     "Скопируйте ключ и отправьте боту команду /sync <ключ>. После этого бот и приложение работают с одной базой: задачи из приложения придут в Telegram, а созданные в боте — в приложение.",
     "Copy the key and send the bot /sync <key>. The bot and the app then share one database: app reminders arrive in Telegram, and bot reminders appear in the app.",
     "Copiez la clé et envoyez au bot /sync <clé>. Le bot et l’application partagent alors une seule base : les rappels de l’application arrivent dans Telegram, et ceux du bot apparaissent dans l’application."},
    {"generateTitle", "Сгенерировать новый ключ?", "Generate a new key?",
     "Générer une nouvelle clé ?"},
    {"generateText",
     "Синхронизация на этом устройстве остановится, пока вы не отправите боту /sync <новый ключ>. Устройства со старым ключом продолжат работать.",
     "Sync on this device stops until you send /sync <new key> to the bot. Devices using the old key keep working.",
     "La synchronisation de cet appareil s’arrête tant que vous n’envoyez pas /sync <nouvelle clé> au bot. Les appareils avec l’ancienne clé continuent de fonctionner."},
    {"cancel", "Отмена", "Cancel", "Annuler"},
    {"scheduleSection", "Расписание и поведение", "Schedule & Behavior",
     "Planification et comportement"},
    {"menuBar", "В строке меню", "Menu bar", "Barre de menus"},
    {"morningHour", "Утренний час («завтра», только дата)", "Morning hour (“tomorrow”, date-only)",
     "Heure du matin (« demain », date seule)"},
    {"eveningHour", "Вечерний час («На вечер»)", "Evening hour (“This evening”)",
     "Heure du soir (« Ce soir »)"},
    {"noTime", "Без времени — напомнить через (мин)", "No time given — remind in (min)",
     "Sans heure — rappeler dans (min)"},
    {"nags", "Настойчивые повторы", "Persistent follow-ups", "Rappels insistants"},
    {"nagsHint", "Повторять через +45 мин, +345 мин и далее раз в сутки, пока не нажато «Готово»",
     "Repeat at +45m, +345m, then daily until marked Done",
     "Répéter à +45 min, +345 min puis chaque jour jusqu’à validation"},
    {"nagsHintEvery", "Повторять каждые %1 мин, пока не нажато «Готово»",
     "Repeat every %1 min until marked Done", "Répéter toutes les %1 min jusqu’à validation"},
    {"followUps", "Повторять", "Follow-ups", "Relances"},
    {"keepOnScreen", "Не убирать напоминания, пока я не отвечу",
     "Keep reminders on screen until I act", "Garder les rappels à l'écran jusqu'à ma réponse"},
    {"sound", "Звук уведомлений", "Notification sound", "Son de notification"},
    {"soundHint", "Звуковые сигналы при напоминаниях", "Sound alert on delivery",
     "Signal sonore à chaque rappel"},
    {"uiSounds", "Звуки действий", "Action sounds", "Sons des actions"},
    {"startAtLogin", "Запускать при входе в систему", "Start at login",
     "Lancer à l’ouverture de session"},
    {"uiSoundsHint", "Короткий сигнал при создании, выполнении и других действиях",
     "A short chime when you create, complete or change a reminder",
     "Un court signal à la création, validation ou modification"},
    {"calendarSection", "Файл календаря (iCalendar)", "Calendar file (iCalendar)",
     "Fichier de calendrier (iCalendar)"},
    {"calendarHint",
     "Напоминания в файл .ics и из него: для других календарей, списков задач и резервной копии.",
     "Reminders in and out as an .ics file: for other calendar and task apps, or a backup.",
     "Les rappels vers et depuis un fichier .ics : pour d’autres agendas et gestionnaires de tâches, ou une sauvegarde."},
    {"exportCalendar", "Экспорт…", "Export…", "Exporter…"},
    {"importCalendar", "Импорт…", "Import…", "Importer…"},
    {"updateSection", "Обновление приложения", "App Update", "Mise à jour de l’application"},
    {"currentVersion", "Текущая версия", "Current version", "Version actuelle"},
    {"checkNow", "Проверить сейчас", "Check now", "Vérifier maintenant"},
    {"checking", "Проверка обновлений…", "Checking for updates…",
     "Vérification des mises à jour…"},
    {"latest", "У вас установлена последняя версия", "You have the latest version",
     "Vous utilisez la dernière version"},
    {"checkFailed", "Не удалось проверить обновления", "Failed to check for updates",
     "Échec de la vérification des mises à jour"},
    {"autoCheck", "Проверять обновления автоматически", "Check for updates automatically",
     "Vérifier les mises à jour automatiquement"},
    {"autoCheckHint", "Проверять при запуске и уведомлять о новых версиях",
     "Check on launch and notify about new releases",
     "Vérifier au lancement et avertir des nouvelles versions"},
    {"tip",
     "Закрытие окна (Ctrl+W) оставляет Tickvale в системном трее, чтобы уведомления продолжали приходить.",
     "Closing the window (Ctrl+W) keeps Tickvale running in the system tray so notifications still fire.",
     "Fermer la fenêtre (Ctrl+W) garde Tickvale actif dans la zone de notification."},
    {"tipWithoutTray",
     "Закрытие окна (Ctrl+W) сворачивает его, а Tickvale продолжает работать, чтобы уведомления продолжали приходить.",
     "Closing the window (Ctrl+W) minimises it and keeps Tickvale running so notifications still fire.",
     "Fermer la fenêtre (Ctrl+W) la réduit et garde Tickvale actif pour que les rappels arrivent."},
    {"quit", "Выйти из Tickvale", "Quit Tickvale", "Quitter Tickvale"},
    {"quickAddBound",
     "Быстрое напоминание из любого окна: %1. Сочетание меняется в настройках системы.",
     "Quick reminder from anywhere: %1. Change the keys in the system settings.",
     "Rappel rapide depuis n’importe où : %1. Modifiez les touches dans les paramètres du système."},
    {"quickAddBoundNoKeys",
     "Быстрое напоминание из любого окна: сочетание клавиш задаётся в настройках системы.",
     "Quick reminder from anywhere: set its keys in the system settings.",
     "Rappel rapide depuis n’importe où : choisissez les touches dans les paramètres du système."},
    {"quickAddByHand",
     "Чтобы создавать напоминание из любого окна, назначьте в настройках системы сочетание клавиш на команду: tickvale --quick-add",
     "To add a reminder from anywhere, bind a keyboard shortcut in the system settings to the command: tickvale --quick-add",
     "Pour ajouter un rappel depuis n’importe où, associez un raccourci clavier à la commande tickvale --quick-add dans les paramètres du système."},
};
// clang-format on

}  // namespace

// Starts from the plain table and corrects it in three independent steps: tip, nagsHint,
// quickAddHint. Each step removes its alternative rows whether or not it uses them, so the caller
// gets neither a raw %1 pattern nor a text for a situation that does not apply. quickAddShortcut
// has three states: no value means nothing was bound, an empty string means bound but without
// known keys, and any other string is shown to the user as it stands.
QVariantMap settingsTexts(AppLang lang, bool systemTrayAvailable, FollowUps followUps,
                          const std::optional<QString>& quickAddShortcut) {
  QVariantMap texts;
  // If two rows shared a name, the later one would silently win, because insert replaces the value
  // of an existing key.
  for (const Entry& entry : kEntries) {
    // The names are plain ASCII, so Latin-1 reads them correctly; the texts hold Cyrillic, accents
    // and typographic quotes and would be garbled unless decoded as UTF-8.
    texts.insert(QString::fromLatin1(entry.name),
                 QString::fromUtf8(pickText(lang, entry.ru, entry.en, entry.fr)));
  }
  // take removes the row and returns its value. For a name that is not in the map it returns an
  // invalid QVariant without any error, so a mistyped literal would give an empty text and leave
  // the real row behind.
  const QVariant withoutTray = texts.take(QStringLiteral("tipWithoutTray"));
  // The table's own tip is already the wording for a desktop with a tray, so only the other case
  // overwrites it.
  if (!systemTrayAvailable) texts.insert(QStringLiteral("tip"), withoutTray);
  // Taken out before the check below, so the pattern also leaves the map when the standard
  // follow-ups are chosen.
  const QString everyInterval = texts.take(QStringLiteral("nagsHintEvery")).toString();
  // The standard choice keeps the table's nagsHint, whose +45 and +345 minutes are written out in
  // the text and not read from NagTimings; if those timings change, the three translations must
  // follow. Any other choice gets the single repeating interval: with 60 minutes, the English hint
  // reads "Repeat every 60 min until marked Done".
  if (followUps != FollowUps::standard) {
    texts.insert(QStringLiteral("nagsHint"),
                 everyInterval.arg(NagTimings::of(followUps).laterEveryMinutes()));
  }
  // Kept as a QString because arg needs one; the two texts below have no placeholder and can stay
  // QVariants.
  const QString bound = texts.take(QStringLiteral("quickAddBound")).toString();
  const QVariant boundNoKeys = texts.take(QStringLiteral("quickAddBoundNoKeys"));
  const QVariant byHand = texts.take(QStringLiteral("quickAddByHand"));
  // quickAddHint has no row of its own and exists only through this insert. The missing value is
  // tested first, since the optional may be dereferenced only when it holds something. The empty
  // string is tested next, as it would otherwise leave a gap after the colon. With "Ctrl+Alt+R"
  // the English text begins "Quick reminder from anywhere: Ctrl+Alt+R."
  texts.insert(QStringLiteral("quickAddHint"), !quickAddShortcut ? byHand
                                               : quickAddShortcut->isEmpty()
                                                   ? boundNoKeys
                                                   : bound.arg(*quickAddShortcut));
  return texts;
}

}  // namespace tickvale
