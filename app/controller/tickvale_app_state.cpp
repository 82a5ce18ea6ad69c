/*
 * Runs the controller's lifetime, its publications to the host and its background update checks.
 * Creation ties the bridge, the sync engine and the scheduler together through callbacks into this
 * object, so a change reported by the scheduler or the store ends in the same path: the lists are
 * read anew, screens are told, and the tray menu and the notifications ahead are published.
 * Publishing and delivery share the set of keys already given to the host, which keeps one
 * notification from appearing twice. Host calls mostly run as detached tasks, so a coroutine that
 * touches members after a wait first checks that the controller still exists.
 */
#include "controller/tickvale_app_state.h"

#include <QGuiApplication>
#include <QPointer>

#include <utility>

#include "controller/host_publication.h"
#include "core/feedback/ui_feedback.h"
#include "core/i18n/app_strings.h"
#include "core/i18n/language_choice.h"
#include "core/update/installed_version.h"
#include "core/update/update_exception.h"
#include "engine/detached_task.h"

namespace tickvale {
namespace {

// The caller owns the timer, and destroying it ends the repeats. The connection has no receiver
// object, so whatever run captures must live as long as the timer does. The first call comes one
// full period after the start, not at once.
std::unique_ptr<QTimer> repeatingTimer(std::chrono::milliseconds period,
                                       std::function<void()> run) {
  auto timer = std::make_unique<QTimer>();
  // Coarse timers may fire up to 5 % early, which over six hours is eighteen minutes.
  timer->setTimerType(Qt::PreciseTimer);
  timer->setInterval(period);
  QObject::connect(timer.get(), &QTimer::timeout, std::move(run));
  timer->start();
  return timer;
}

}  // namespace

// The updater is built from the stored environment, not from the parameter, which has been moved
// from by then. This relies on _environment being declared before _updater in the class, since
// members are initialised in declaration order.
TickvaleAppState::TickvaleAppState(ReminderDatabase& store, Environment environment,
                                   QObject* parent)
    : QObject(parent),
      _store(store),
      _environment(std::move(environment)),
      _updater(_environment.channel, _environment.updateConfig) {
  _create();
}

void TickvaleAppState::_create() {
  // Without a GUI application the cast gives null: no state changes arrive and the controller
  // simply never sees a return to the foreground from here.
  if (auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
    _lifecycleConnection = connect(application, &QGuiApplication::applicationStateChanged, this,
                                   &TickvaleAppState::_onApplicationStateChanged);
    _wasActive = QGuiApplication::applicationState() == Qt::ApplicationActive;
  }

  const AppLang fallbackLang = fallbackLangForCode(_environment.systemLanguageCode);
  _settings = _store.getSettings(fallbackLang);

  // Read in this order, as the lists are shown; the hint is for a first run only.
  const bool everyListEmpty = _store.listActive().empty() && _store.listCompleted().empty() &&
                              _store.listTrash().empty() && _store.listNotes().empty();
  // Worked out before the flag is set and saved below; the other way round the hint would never
  // show.
  _showComposerHint = !_settings.composerHintSeen && everyListEmpty;
  _settings = _settings.copyWith({.composerHintSeen = true});
  _store.saveSettings(_settings);

  UiFeedback::setEnabled(_settings.uiSoundsEnabled);
  // Feedback keeps a pointer to the channel, which the destructor takes back.
  UiFeedback::setChannel(&_environment.channel);

  DesktopBridge::Callbacks callbacks;
  callbacks.onReminderAction = [this](qint64 id, const QString& action) {
    _handleNativeReminderAction(id, action);
  };
  callbacks.onOpenReminder = [this](qint64 id) { _handleOpenReminder(id); };
  callbacks.onFocusComposer = [this] { emit focusComposerRequested(); };
  // Unlike the other callbacks this one returns a value: the bridge sends the map back to the host
  // as its reply to the call.
  callbacks.onSnoozeTyped = [this](qint64 id, const QString& text) {
    const SnoozeAnswer answer = _snoozeUntilTyped(id, text);
    return Value(Value::Map{{"title", answer.title}, {"body", answer.body}});
  };
  callbacks.onOpenSettings = [this] {
    runDetached(_openSettings(false), QStringLiteral("Opening the settings"));
  };
  callbacks.onCheckForUpdates = [this] {
    runDetached(_handleMenuCheckUpdates(), QStringLiteral("Checking for updates"));
  };
  // The store notices another connection's commit and reads its lists anew; what was imported
  // goes to the other devices like any local change.
  callbacks.onStoreChanged = [this] { _takeStoreChanges(); };
  _macos = std::make_unique<DesktopBridge>(_environment.channel, std::move(callbacks),
                                           _environment.exitProcess);

  // The settings are handed over as a function, so each read sees the current ones instead of a
  // copy from creation. The scheduler's nag callbacks below do the same.
  _sync = std::make_unique<SyncService>(
      _store, [this] { return _settings; },
      [this](const MergeRemoteResult& result) { _handleRemoteMerged(result); },
      [this](const SyncSnapshot& snapshot) {
        _syncSnapshot = snapshot;
        _rebuild();
      },
      _environment.clock, SyncTimers{}, _environment.syncLimits);
  _updateService =
      std::make_unique<UpdateService>(_environment.updateConfig, _environment.updateTimeouts);

  ReminderScheduler::Callbacks schedulerCallbacks;
  schedulerCallbacks.onDue = [this](const Reminder& reminder, bool isNag) {
    return _deliverReminderNotification(reminder, isNag);
  };
  schedulerCallbacks.nagsEnabled = [this] { return _settings.persistentNags; };
  schedulerCallbacks.nagTimings = [this] { return NagTimings::of(_settings.followUps); };
  // By the time the scheduler starts, the bridge and the sync engine that this callback reaches
  // through have both been made; keep the scheduler's start after them.
  schedulerCallbacks.onChanged = [this] {
    _reloadFromDb();
    _sync->schedulePush();
  };
  _scheduler = std::make_unique<ReminderScheduler>(_store, _environment.clock,
                                                   std::move(schedulerCallbacks));

  // Fills the kept active list, which the start-up publication uses because it passes no list of
  // its own.
  _readLists();
  // Publishing a long list takes a while; with a window to show, it waits for the first frame.
  _startupPublication = std::make_unique<QTimer>();
  _startupPublication->setSingleShot(true);
  connect(_startupPublication.get(), &QTimer::timeout, this, [this] { _publishToHost(); });
  // A zero delay fires once the event loop runs. Until then a window can still lengthen the wait
  // with holdPublicationUntilFirstFrame().
  _startupPublication->start(0);
  _scheduler->start();
  _sync->start();
  runDetached(_macos->requestNotificationPermission(),
              QStringLiteral("Notification permission request"));
  _startTimers();

  // Only kept here: during construction nobody can be connected to the signal yet, so
  // firstFrameShown() sends it.
  if (!_environment.updateErrorCode.isEmpty()) {
    _startupMessage =
        AppStrings::of(_settings.lang).updateInstallError(_environment.updateErrorCode);
  }
}

void TickvaleAppState::_startTimers() {
  // Reminders become overdue by the passing of time alone, with no change in the store to trigger
  // a publication, so the menu is also rebuilt every 30 seconds.
  _menuBarTimer = repeatingTimer(kMenuBarRefresh, [this] { _syncMenuBar(); });
  if (_settings.autoCheckUpdates) {
    _startupUpdateTimer = std::make_unique<QTimer>();
    _startupUpdateTimer->setSingleShot(true);
    _startupUpdateTimer->setTimerType(Qt::PreciseTimer);
    connect(_startupUpdateTimer.get(), &QTimer::timeout, this, [this] {
      // Asked again because the setting may have been switched off, or the controller detached,
      // during the three seconds' wait.
      if (_attached && _settings.autoCheckUpdates) {
        runDetached(_checkUpdatesInBackground(), QStringLiteral("Update check"));
      }
    });
    _startupUpdateTimer->start(kStartupUpdateDelay);
  }
  // Runs whatever the setting says, since the check itself looks at it. Switching automatic checks
  // on later therefore takes effect without a restart, at the next six-hour tick.
  _updateCheckTimer = repeatingTimer(kUpdateCheckPeriod, [this] {
    runDetached(_checkUpdatesInBackground(), QStringLiteral("Update check"));
  });
}

// Whatever could start new work stops first: the lifecycle signal, then the timers. The scheduler
// and the sync engine use the store, so it is closed only after both are disposed.
TickvaleAppState::~TickvaleAppState() {
  disconnect(_lifecycleConnection);
  _menuBarTimer.reset();
  _startupUpdateTimer.reset();
  _updateCheckTimer.reset();
  _scheduler->dispose();
  _sync->dispose();
  _updateService.reset();
  _revealRequest.reset();
  UiFeedback::setChannel(nullptr);
  _store.close();
}

void TickvaleAppState::firstFrameShown() {
  // The timer exists only until the first publication, so a later call publishes nothing.
  if (_startupPublication) _publishToHost();
  // The message is taken out before it is emitted, so it goes out once.
  if (_startupMessage) emit messageRequested(*std::exchange(_startupMessage, std::nullopt));
}

void TickvaleAppState::_rebuild() {
  if (_attached) emit changed();
}

// Traced from the start: inactive leaves both flags false, the first active sets _wasActive and
// resumes nothing, the next inactive sets _awayAfterActive, and the following active calls
// resumed() once and clears it. Several inactive states in a row count as one absence.
void TickvaleAppState::_onApplicationStateChanged(Qt::ApplicationState state) {
  // The application starts inactive and turns active when its window first gets the focus:
  // that is the start, which syncs and checks on its own, not a return to the foreground.
  if (state != Qt::ApplicationActive) {
    _awayAfterActive = _wasActive;
    return;
  }
  _wasActive = true;
  if (std::exchange(_awayAfterActive, false)) resumed();
}

void TickvaleAppState::resumed() {
  runDetached(_scheduler->tick(_environment.clock.nowMs()), QStringLiteral("Reminder tick"));
  runDetached(_sync->syncNow(), QStringLiteral("Sync cycle"));
  _reloadFromDb();
  runDetached(_checkUpdatesInBackground(kResumeUpdateInterval), QStringLiteral("Update check"));
}

void TickvaleAppState::_reloadFromDb() {
  const ReminderList active = _readLists();
  // The list just read is passed on because a detached controller does not refresh its kept one,
  // and the host would get old reminders. The pointer is used only during this call.
  _publishToHost(&active.items());
}

ReminderList TickvaleAppState::_readLists() {
  ReminderList active = _store.listActive();
  if (_attached) {
    _activeReminders = active;
    _completedReminders = _store.listCompleted();
    _trashedReminders = _store.listTrash();
    _notes = _store.listNotes();
    // Comes after all four lists are replaced, so screens never read a mixture of old and new.
    _rebuild();
  }
  return active;
}

void TickvaleAppState::_publishToHost(const std::vector<Reminder>* activeOverride) {
  // Any publication takes the place of the waiting start-up one, which would otherwise send the
  // same again.
  _startupPublication.reset();
  _syncMenuBar(activeOverride);
  _syncNativeNotifications(activeOverride);
}

void TickvaleAppState::holdPublicationUntilFirstFrame() {
  // Restarts the wait only while the publication is pending. The two-second limit lets it go out
  // even if the window never draws.
  if (_startupPublication) _startupPublication->start(kFirstFrameWait);
}

// Takes the reminder by value, since the coroutine may outlast the caller's object. Looking up the
// key and removing it are one step, so a key suppresses a single delivery: with "7:due" in the
// set, reminder 7 falling due is left to the host and the key is gone. A repeat without a key is
// shown from here.
QCoro::Task<bool> TickvaleAppState::_deliverReminderNotification(Reminder reminder, bool isNag) {
  if (const std::optional<QString> key = notificationKey(reminder, isNag);
      key && _nativeScheduledKeys.erase(*key) > 0) {
    co_return true;  // the host was given this one ahead of time
  }
  const ShownNotification shown = buildShownNotification(reminder, isNag, _settings);
  co_await _macos->showNotification(reminder.id, shown.title, shown.subtitle, shown.body,
                                    shown.playSound, shown.keepOnScreen);
  co_return true;
}

void TickvaleAppState::_syncNativeNotifications(const std::vector<Reminder>* activeOverride) {
  const std::vector<Reminder>& active = activeOverride ? *activeOverride : _activeReminders;
  NativeSchedule schedule =
      _nativeSchedule.build(active, _settings, _environment.clock.nowMs(), _nativeScheduledKeys);
  // Replaced before the host has answered, so a delivery that falls in the meantime is already
  // checked against the new keys.
  _nativeScheduledKeys = std::move(schedule.keys);
  runDetached(_macos->syncScheduledNotifications(std::move(schedule.entries)),
              QStringLiteral("Publishing the notifications ahead"));
}

void TickvaleAppState::_syncMenuBar(const std::vector<Reminder>* activeOverride) {
  const std::vector<Reminder>& active = activeOverride ? *activeOverride : _activeReminders;
  MenuBarPublication menu = buildMenuBarPublication(active, _settings, _environment.clock.nowMs());
  runDetached(_macos->updateMenuBar(menu.activeCount, std::move(menu.items), std::move(menu.labels),
                                    menu.overdueCount),
              QStringLiteral("Publishing the tray menu"));
}

QCoro::Task<> TickvaleAppState::_installUpdate(
    ReleasePackage release, std::function<void(UpdateStage, std::optional<double>)>) {
  // This platform reports no installation stages, so the progress callback is never called.
  QPointer<TickvaleAppState> self(this);
  // A call made while an installation runs is refused by the updater and must leave the flag to
  // the installation that raised it, or background checks would start in the middle of it.
  const bool raisedFlag = !std::exchange(_installingUpdate, true);
  // The first call finds the flag false and raises it; a second one finds it true, so its failure
  // leaves it raised. If the controller has gone, the flag is not touched.
  const auto lowerFlag = [&] {
    if (self && raisedFlag) _installingUpdate = false;
  };
  // Named rather than awaited as a temporary: GCC 12 destroys a temporary of the awaited
  // expression twice when the task throws.
  QCoro::Task<> installation = _updater.install(std::move(release));
  try {
    co_await std::move(installation);
  } catch (...) {
    lowerFlag();
    throw;
  }
  lowerFlag();
}

QCoro::Task<> TickvaleAppState::_checkUpdatesInBackground(
    std::optional<std::chrono::milliseconds> minInterval) {
  if (!_attached || !_settings.autoCheckUpdates || _installingUpdate) co_return;
  const qint64 now = _environment.clock.nowMs();
  // With the one-hour interval used on resuming, a check at 10:00 makes a return at 10:40 skip its
  // own, while one at 11:00 checks. Without an interval, or before any check, this never holds
  // back.
  if (minInterval && _lastUpdateCheckMs && now - *_lastUpdateCheckMs < minInterval->count()) {
    co_return;
  }
  // Noted before the request, so a check that is under way or fails also counts towards the
  // interval.
  _lastUpdateCheckMs = now;
  QPointer<TickvaleAppState> self(this);
  const UpdateCheckResult result = co_await _updateService->checkForUpdates(_settings.lang);
  if (!self || !_attached) co_return;
  // Any other outcome, such as a failed check, leaves the current offer standing.
  if (result.status() == UpdateStatus::upToDate && _updateInfo) {
    _updateInfo.reset();
    _rebuild();
  } else if (result.status() == UpdateStatus::updateAvailable && result.info() &&
             result.info()->key() != _dismissedUpdateKey) {
    _updateInfo = result.info();
    _rebuild();
  }
}

// The dialog's check ignores the automatic setting and the interval and stores nothing; its
// finding becomes the offer through setUpdateFound().
QCoro::Task<UpdateCheckResult> TickvaleAppState::checkForUpdates(AppLang lang) {
  return _updateService->checkForUpdates(lang);
}

std::optional<AppVersion> TickvaleAppState::installedVersion() const {
  try {
    return readInstalledVersion(_environment.updateConfig);
  } catch (const UpdateException&) {
    return std::nullopt;
  }
}

QCoro::Task<> TickvaleAppState::quit() { return _macos->quitApp(); }

// Does not consult the dismissed key, so an update found by hand shows even after being dismissed.
void TickvaleAppState::setUpdateFound(std::optional<UpdateInfo> info) {
  _updateInfo = std::move(info);
  _rebuild();
}

void TickvaleAppState::dismissUpdate() {
  // The key must be read before the offer is cleared. Background checks then pass over this
  // release but still offer one with another key.
  if (_updateInfo) _dismissedUpdateKey = _updateInfo->key();
  _updateInfo.reset();
  _rebuild();
}

}  // namespace tickvale
