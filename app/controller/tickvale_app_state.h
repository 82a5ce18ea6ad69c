#pragma once

#include <QObject>
#include <QTimer>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include <qcoro/qcorotask.h>

#include "controller/native_schedule_builder.h"
#include "core/bridge/desktop_bridge.h"
#include "core/database/reminder_database.h"
#include "core/database/reminder_list.h"
#include "core/models/app_settings.h"
#include "core/models/reminder.h"
#include "core/scheduler/reminder_scheduler.h"
#include "core/sync/sync_service.h"
#include "core/update/app_updater.h"
#include "core/update/app_version.h"
#include "core/update/update_check_result.h"
#include "core/update/update_info.h"
#include "core/update/update_service.h"
#include "core/update/update_stage.h"
#include "engine/clock.h"

namespace tickvale {

// The application controller. For the whole run it owns the host bridge, the scheduler, the
// sync engine and the update service and installer, keeps the settings and the four reminder
// lists, carries out every user action and publishes notifications and the tray menu to the
// host. Screens bind to its state and call its operations; it decides everything itself.
class TickvaleAppState : public QObject {
  Q_OBJECT

 public:
  // What the controller needs from outside; tests give their own clock, servers and limits.
  struct Environment {
    const Clock& clock;
    MethodChannel& channel;
    // The language code of the system's primary locale ("uk", "pt", …).
    QString systemLanguageCode{};
    // TICKVALE_UPDATE_ERROR as the process found it.
    QString updateErrorCode{};
    // Whether a closed window goes to the tray; without one the host minimises it.
    std::function<bool()> systemTrayAvailable = [] { return true; };
    // The keys of the desktop-wide quick-add shortcut, as in EngineContext.
    std::function<std::optional<QString>()> quickAddShortcut = [] { return std::nullopt; };
    UpdateConfig updateConfig = UpdateConfig::builtIn();
    UpdateTimeouts updateTimeouts = {};
    SyncLimits syncLimits = {};
    // Ends the process when the host cannot quit.
    DesktopBridge::ProcessExit exitProcess = DesktopBridge::exitApplication;
  };

  struct RevealRequest {
    qint64 id = 0;
    qint64 seq = 0;
    bool operator==(const RevealRequest&) const = default;
  };

  // Opens the settings dialog and completes when it is closed.
  using SettingsNavigator = std::function<QCoro::Task<>(bool checkUpdatesOnOpen)>;

  static constexpr std::chrono::milliseconds kMenuBarRefresh{30'000};
  static constexpr std::chrono::milliseconds kStartupUpdateDelay{3'000};
  static constexpr std::chrono::milliseconds kFirstFrameWait{2'000};
  static constexpr std::chrono::milliseconds kUpdateCheckPeriod{21'600'000};
  static constexpr std::chrono::milliseconds kResumeUpdateInterval{3'600'000};
  static constexpr int kMaxSnoozeMinutes = 43'200;
  static constexpr qint64 kRestoreDelayMs = 900'000;

  // Runs the whole creation: settings, bridge, services, first load, timers.
  TickvaleAppState(ReminderDatabase& store, Environment environment, QObject* parent = nullptr);
  // Disposal, in order: timers, scheduler, sync, update service, then the store is closed.
  ~TickvaleAppState() override;

  const AppSettings& settings() const { return _settings; }
  const SyncSnapshot& syncSnapshot() const { return _syncSnapshot; }
  const std::vector<Reminder>& activeReminders() const { return _activeReminders.items(); }
  const std::vector<Reminder>& completedReminders() const { return _completedReminders.items(); }
  const std::vector<Reminder>& trashedReminders() const { return _trashedReminders.items(); }
  const std::vector<Reminder>& notes() const { return _notes.items(); }
  bool showComposerHint() const { return _showComposerHint; }
  const std::optional<RevealRequest>& revealRequest() const { return _revealRequest; }
  const std::optional<UpdateInfo>& updateInfo() const { return _updateInfo; }
  bool attached() const { return _attached; }
  const Clock& clock() const { return _environment.clock; }
  // The stored reminder, whatever its status; none when there is no such row.
  std::optional<Reminder> reminder(qint64 id) const { return _store.getReminder(id); }

  // Whether the controller is still part of the window's content; only then does it ask for
  // the window to be rebuilt.
  void setAttached(bool attached) { _attached = attached; }
  void setSettingsNavigator(SettingsNavigator navigator) { _navigator = std::move(navigator); }
  // A window is about to show this controller: the first publication to the host waits for
  // its first frame (at most kFirstFrameWait), which it would otherwise delay.
  void holdPublicationUntilFirstFrame();
  // The window drew its first frame: the held publication and a pending start-up message go
  // out now.
  void firstFrameShown();

  // Reminder actions.
  void _createReminder(qint64 dueAt, const QString& text);
  void _completeReminder(qint64 id);
  void _snoozeMinutes(qint64 id, qint64 minutes);
  struct SnoozeAnswer {
    QString title;
    QString body;
  };
  // Moves the reminder to the time typed into its notification when that is in the future;
  // the answer says where it went, or why it stayed.
  SnoozeAnswer _snoozeUntilTyped(qint64 id, const QString& text);
  void _reschedulePreset(qint64 id, const QString& presetKey);
  void _rescheduleExact(qint64 id, qint64 dueAt);
  void _renameReminder(qint64 id, const QString& text);
  void _deleteReminder(qint64 id);
  void _moveToNotes(qint64 id);
  void _restoreReminder(qint64 id, std::optional<qint64> dueAt = std::nullopt);
  void _permanentlyDeleteReminder(qint64 id);
  void _clearTrash();
  void _handleOpenReminder(qint64 id);
  void _handleNativeReminderAction(qint64 id, const QString& action);
  // Saves the settings and starts a sync for them; completes with that sync's success.
  QCoro::Task<bool> _updateSettings(AppSettings settings);
  QCoro::Task<bool> _syncDraftAndSave(AppSettings settings);
  QCoro::Task<> _openSettings(bool checkUpdatesOnOpen = false);
  QCoro::Task<> _handleMenuCheckUpdates();
  void _handleSyncHeaderTap();
  // The settings' calendar buttons: the host's chooser names the file, a toast tells the
  // outcome, a cancelled chooser does nothing. The export holds the active reminders and the
  // notes; an import shows at once and goes to the other devices. While a chooser is open,
  // further calls do nothing.
  // The chosen path; none when cancelled, when a chooser is open already or when the controller
  // went away meanwhile.
  QCoro::Task<std::optional<QString>> _chooseCalendarFile(bool save);
  QCoro::Task<> _exportCalendarFile();
  QCoro::Task<> _importCalendarFile();
  void _handleRemoteMerged(const MergeRemoteResult& result);
  void dismissUpdate();

  // Updates.
  QCoro::Task<> _installUpdate(ReleasePackage release,
                               std::function<void(UpdateStage, std::optional<double>)> onProgress);
  QCoro::Task<> _checkUpdatesInBackground(
      std::optional<std::chrono::milliseconds> minInterval = std::nullopt);
  // The settings dialog's own check, and the version it shows: none when the build carries no
  // valid version.
  QCoro::Task<UpdateCheckResult> checkForUpdates(AppLang lang);
  std::optional<AppVersion> installedVersion() const;
  bool systemTrayAvailable() const { return _environment.systemTrayAvailable(); }
  std::optional<QString> quickAddShortcut() const { return _environment.quickAddShortcut(); }
  // Starting at login, as the host keeps it: none when the host does not offer it.
  QCoro::Task<std::optional<bool>> startAtLogin() { return _macos->getStartAtLogin(); }
  // False when the host could not make the change.
  QCoro::Task<bool> setStartAtLogin(bool enabled) { return _macos->setStartAtLogin(enabled); }
  // Asks the host to quit.
  QCoro::Task<> quit();
  // Stores an update the settings dialog found (or none) as the current offer.
  void setUpdateFound(std::optional<UpdateInfo> info);

  // Publishing to the host.
  QCoro::Task<bool> _deliverReminderNotification(Reminder reminder, bool isNag);
  void _syncNativeNotifications(const std::vector<Reminder>* activeOverride = nullptr);
  void _syncMenuBar(const std::vector<Reminder>* activeOverride = nullptr);
  void _reloadFromDb();
  // Reads the four lists; keeps them when attached. Returns the active one.
  ReminderList _readLists();
  // The tray menu and the notifications ahead, from the given active list or the kept one.
  void _publishToHost(const std::vector<Reminder>* activeOverride = nullptr);

  // The application came back to the foreground.
  void resumed();

  const std::set<QString>& nativeScheduledKeys() const { return _nativeScheduledKeys; }

 signals:
  // The state changed: screens read it anew.
  void changed();
  void focusComposerRequested();
  // A transient message bar at the bottom of the window.
  void messageRequested(const QString& text);
  // A toast on top of whatever is open, held long enough to be read; icon and tone as the
  // home screen's toasts name them.
  void toastRequested(const QString& icon, const QString& text, const QString& tone);

 private:
  void _create();
  void _rebuild();
  void _afterChange(std::optional<qint64> dismissId);
  // Another writer changed the store: the lists are read anew and the changes pushed.
  void _takeStoreChanges();
  void _dismiss(qint64 id);
  void _startTimers();
  void _onApplicationStateChanged(Qt::ApplicationState state);

  ReminderDatabase& _store;
  Environment _environment;
  AppSettings _settings;
  std::unique_ptr<DesktopBridge> _macos;
  std::unique_ptr<SyncService> _sync;
  std::unique_ptr<UpdateService> _updateService;
  AppUpdater _updater;
  std::unique_ptr<ReminderScheduler> _scheduler;
  SyncSnapshot _syncSnapshot;
  ReminderList _activeReminders;
  ReminderList _completedReminders;
  ReminderList _trashedReminders;
  ReminderList _notes;
  bool _showComposerHint = false;
  std::optional<RevealRequest> _revealRequest;
  qint64 _revealSeq = 0;
  std::optional<UpdateInfo> _updateInfo;
  std::optional<qint64> _lastUpdateCheckMs;
  std::optional<QString> _dismissedUpdateKey;
  bool _installingUpdate = false;
  std::unique_ptr<QTimer> _menuBarTimer;
  // The first publication of a run, until it has happened.
  std::unique_ptr<QTimer> _startupPublication;
  std::unique_ptr<QTimer> _startupUpdateTimer;
  std::unique_ptr<QTimer> _updateCheckTimer;
  std::set<QString> _nativeScheduledKeys;
  NativeScheduleBuilder _nativeSchedule;
  std::optional<QString> _startupMessage;
  bool _attached = true;
  SettingsNavigator _navigator;
  QMetaObject::Connection _lifecycleConnection;
  // Whether the application has been active, and has left that state since.
  bool _wasActive = false;
  bool _awayAfterActive = false;
  bool _choosingCalendarFile = false;
};

}  // namespace tickvale
