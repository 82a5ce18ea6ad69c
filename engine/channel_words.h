#pragma once

#include <QString>

// The words App and the host exchange on their channel. Both sides name them through these
// constants, so a misspelt method or code fails to compile instead of going unanswered.
namespace tickvale::channel {

// The one channel between App and the host.
inline const QString kName = QStringLiteral("org.tickvale/macos");

// Methods App calls on the host.
inline const QString kGetSupportDirectory = QStringLiteral("getSupportDirectory");
inline const QString kRequestNotificationPermission =
    QStringLiteral("requestNotificationPermission");
inline const QString kShowNotification = QStringLiteral("showNotification");
inline const QString kScheduleNotification = QStringLiteral("scheduleNotification");
inline const QString kSyncScheduledNotifications = QStringLiteral("syncScheduledNotifications");
inline const QString kDismissNotification = QStringLiteral("dismissNotification");
inline const QString kUpdateMenuBar = QStringLiteral("updateMenuBar");
inline const QString kShowMainWindow = QStringLiteral("showMainWindow");
inline const QString kPickAudioFile = QStringLiteral("pickAudioFile");
// {"save": bool, "suggestedName": text}: an iCalendar file to import, or where to export; the
// answer is its path, or null when the user cancelled.
inline const QString kPickCalendarFile = QStringLiteral("pickCalendarFile");
inline const QString kPlayUiSound = QStringLiteral("playUiSound");
inline const QString kInstallUpdate = QStringLiteral("installUpdate");
inline const QString kQuitApp = QStringLiteral("quitApp");
inline const QString kGetStartAtLogin = QStringLiteral("getStartAtLogin");
inline const QString kSetStartAtLogin = QStringLiteral("setStartAtLogin");

// Methods the host calls on App.
inline const QString kOnReminderAction = QStringLiteral("onReminderAction");
inline const QString kOnOpenReminder = QStringLiteral("onOpenReminder");
inline const QString kOnFocusComposer = QStringLiteral("onFocusComposer");
inline const QString kOnOpenSettings = QStringLiteral("onOpenSettings");
inline const QString kOnCheckForUpdates = QStringLiteral("onCheckForUpdates");
// Another process (an import from the command line) changed the store: App reads it anew.
inline const QString kOnStoreChanged = QStringLiteral("onStoreChanged");
// {"id", "text"}: a time typed into a due notification's reply field. App answers with the
// {"title", "body"} of the notification that confirms the new time or says why nothing changed.
inline const QString kOnSnoozeTyped = QStringLiteral("onSnoozeTyped");

// What a notification button or a tray row asks of a reminder.
inline constexpr const char* kActionDone = "ACTION_DONE";
inline constexpr const char* kActionSnooze10m = "ACTION_SNOOZE_10M";
inline constexpr const char* kActionSnooze1h = "ACTION_SNOOZE_1H";
inline constexpr const char* kActionEvening = "ACTION_EVENING";
inline constexpr const char* kActionTomorrow = "ACTION_TOMORROW";
inline constexpr const char* kActionDelete = "ACTION_DELETE";

}  // namespace tickvale::channel
