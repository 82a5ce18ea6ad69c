/*
 * Connects App, reached over a method channel, with the desktop: notifications, tray, launcher
 * badge, shortcut, sounds, file pickers, autostart and the main window. Calls from App enter
 * through the handlers that attachHostWindow installs and are sorted by method name; what the user
 * does on the desktop arrives as signals and mostly leaves through sendToApp. The state App sends
 * for the menu is kept in _menu, which feeds the window title, badge, tray menu, background notice
 * and shortcut name. Answers to notifications that come before the channel exists are held until
 * attachHostWindow has linked it.
 */
#include "host/app_delegate.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QQuickView>
#include <QStandardPaths>
#include <QTimer>

#include <qcoro/qcorotask.h>

#include "engine/app_entry.h"
#include "engine/channel_words.h"
#include "engine/detached_task.h"
#include "engine/private_directory.h"
#include "host/window_activation.h"

namespace tickvale {
namespace {

MethodReply trueReply() { return MethodReply::success(true); }

// A null list, which asList gives for an absent argument or another type, is refused, and so is a
// list with one element that is no map. An empty list passes, so App can clear its items while a
// malformed call leaves the earlier ones in place.
bool isListOfMaps(const Value::List* list) {
  return list && std::all_of(list->begin(), list->end(), [](const Value& v) { return v.isMap(); });
}

}  // namespace

// The initializer list moves only files.notifications out of files; the other two members are
// still whole when the body reads them.
AppDelegate::AppDelegate(const Clock& clock, QDBusConnection bus, SessionFiles files)
    : _notifications(
          clock, bus, _menu.labels, [this] { _sounds.play(QUrl(kChimeSource), 1.0); },
          PendingNotifications::kMaxCheckInterval, std::move(files.notifications)),
      _launcherBadge(bus),
      _tray(bus),
      _bus(bus),
      _quickAddShortcut(bus) {
  _backgroundNoticeMark = std::move(files.backgroundNoticeMark);
  // With an empty path _autostart stays unset: setUpAutostart then does nothing and the
  // start-at-login calls are answered as not implemented.
  if (!files.autostartEntry.isEmpty()) {
    _autostart.emplace(files.autostartEntry, QCoreApplication::applicationFilePath());
  }
  // Covers quits that do not come through quit() as well. From here on eventFilter lets the window
  // close.
  connect(qApp, &QCoreApplication::aboutToQuit, this, [this] {
    _isQuitting = true;
    _notifications.closeAllBeforeQuit();
  });
  connect(&_notifications, &NotificationCenter::reminderActionChosen, this,
          &AppDelegate::deliverReminderAction);
  // If no channel is attached yet, the window is still brought forward and deliverOpenReminder
  // keeps the id for later.
  connect(&_notifications, &NotificationCenter::openReminderChosen, this,
          [this](std::int64_t id, const QString& activationToken) {
            showMainWindow(false, activationToken);
            deliverOpenReminder(id);
          });
  connect(&_quickAddShortcut, &QuickAddShortcut::activated, this,
          [this](const QString& activationToken) { showMainWindow(true, activationToken); });
  connect(&_notifications, &NotificationCenter::snoozeTyped, this,
          [this](std::int64_t id, const QString& text) {
            runDetached(answerSnoozeTyped(id, text), QStringLiteral("snoozing to a typed time"));
          });
  connect(&_notifications, &NotificationCenter::noticeClicked, this,
          [this](const QString& activationToken) { showMainWindow(false, activationToken); });
}

AppDelegate::~AppDelegate() = default;

// Can run again for a new window: the channel is replaced, but the status item and its menu
// connections are made only once, so no choice is handled twice. _mainWindow is set before
// refreshStatusItem, which titles it.
void AppDelegate::attachHostWindow(QQuickView& window, MethodChannel& appEnd) {
  _mainWindow = &window;
  window.installEventFilter(this);
  _channel = std::make_unique<MethodChannel>(kHostChannelName);
  MethodChannel::link(*_channel, appEnd);
  // The QPointer makes a call that arrives after the delegate is destroyed do nothing, instead of
  // reaching a dangling this.
  _channel->setMethodCallHandler(
      [self = QPointer<AppDelegate>(this)](const MethodCall& call, const MethodResult& result) {
        if (self) self->handleMethodCall(call, result);
      });
  // App's whole list of notifications ahead comes after every change, nearly all of it as
  // before: items are compared as bytes, and only new ones decoded.
  _channel->setEncodedCallHandler(
      channel::kSyncScheduledNotifications,
      [self = QPointer<AppDelegate>(this)](QByteArrayView arguments, const MethodResult& result) {
        // On false, result has not been used, so the call can still be answered once;
        // handleNotificationCall takes the same method with decoded items.
        if (!self || !self->_notifications.syncEncoded(arguments)) return false;
        result.reply(trueReply());
        return true;
      });
  // Must follow the creation of _channel: without one, the deliver methods would only store the
  // answers again.
  sendPendingResponses();
  if (!_statusItem) {
    _statusItem = std::make_unique<StatusItem>(_bus, _tray);
    connect(_statusItem.get(), &StatusItem::activated, this,
            [this](const QString& activationToken) { showMainWindow(false, activationToken); });
    connectMenu(_statusItem->menu());
  }
  refreshStatusItem();
}

// Each branch answers result exactly once, either here or by handing it to a picker or to one of
// the two narrower handlers.
void AppDelegate::handleMethodCall(const MethodCall& call, const MethodResult& result) {
  const QString& method = call.method;
  const Value& arguments = call.arguments;
  if (method == channel::kGetSupportDirectory) {
    result.reply(supportDirectoryReply());
  } else if (method == channel::kRequestNotificationPermission ||
             method == channel::kShowNotification || method == channel::kScheduleNotification ||
             method == channel::kSyncScheduledNotifications ||
             method == channel::kDismissNotification) {
    handleNotificationCall(call, result);
  } else if (method == channel::kUpdateMenuBar) {
    // Read first, because the three steps after it take their texts from _menu. The notice and the
    // shortcut do nothing while their labels are missing, so each update is also their next
    // chance.
    readMenuBarUpdate(arguments);
    refreshStatusItem();
    postBackgroundNotice();
    bindQuickAddShortcut();
    result.reply(trueReply());
  } else if (method == channel::kShowMainWindow) {
    showMainWindow(arguments.boolAt("focusComposer").value_or(false));
    result.reply(trueReply());
  } else if (method == channel::kPickAudioFile) {
    _audioFilePicker.pick(FilePicker::audioToOpen(), result);
  } else if (method == channel::kPickCalendarFile) {
    _calendarFilePicker.pick(
        arguments.boolAt("save").value_or(false)
            ? FilePicker::calendarToSave(arguments.textAt("suggestedName").value_or(QString()))
            : FilePicker::calendarToOpen(),
        result);
  } else if (method == channel::kPlayUiSound) {
    if (auto path = arguments.textAt("path")) _sounds.playFile(*path, kUiSoundVolume);
    result.success();
  } else if (method == channel::kGetStartAtLogin || method == channel::kSetStartAtLogin) {
    handleStartAtLoginCall(call, result);
  } else if (method == channel::kQuitApp) {
    quit();
    result.reply(trueReply());
  } else {
    // "installUpdate" too while this host has no updater: App then says the update is
    // unavailable, where a "busy" answer would claim one is already running.
    result.notImplemented();
  }
}

// Only a show request with missing fields is answered with an error. Schedule, sync and dismiss
// calls with unusable arguments change nothing and are still answered with true.
void AppDelegate::handleNotificationCall(const MethodCall& call, const MethodResult& result) {
  const QString& method = call.method;
  const Value& arguments = call.arguments;
  if (method == channel::kRequestNotificationPermission) {
    // The answer comes when the user or the system has decided, so the lambda keeps its own copy
    // of result, and the early return avoids the common reply below.
    QCoro::connect(_notifications.requestPermission(), this,
                   [result](bool allowed) { result.success(allowed); });
    return;
  }
  if (method == channel::kShowNotification) {
    const std::optional<NotificationRequest> request = NotificationRequest::read(arguments, false);
    if (!request) {
      result.error(QStringLiteral("BAD_ARGS"), QStringLiteral("Missing notification fields"));
      return;
    }
    _notifications.deliver(*request);
  } else if (method == channel::kScheduleNotification) {
    const std::optional<NotificationRequest> request = NotificationRequest::read(arguments, false);
    const std::optional<std::int64_t> dueAtMs = arguments.intAt("dueAtMs");
    if (request && dueAtMs) _notifications.schedule(*request, *dueAtMs);
  } else if (method == channel::kSyncScheduledNotifications) {
    const Value::List* items = arguments["items"].asList();
    if (isListOfMaps(items)) _notifications.sync(*items);
  } else if (method == channel::kDismissNotification) {
    if (auto id = arguments.intAt("id")) _notifications.remove(*id);
  }
  result.reply(trueReply());
}

// handleMethodCall passes only the get and set methods here, so whatever is not the get is a set
// and needs a bool under "enabled".
void AppDelegate::handleStartAtLoginCall(const MethodCall& call, const MethodResult& result) {
  if (!_autostart) {
    result.notImplemented();
  } else if (call.method == channel::kGetStartAtLogin) {
    result.success(_autostart->isEnabled());
  } else if (const std::optional<bool> enabled = call.arguments.boolAt("enabled")) {
    if (_autostart->setEnabled(*enabled)) {
      result.reply(trueReply());
    } else {
      result.error(QStringLiteral("FS_ERROR"),
                   QStringLiteral("The autostart entry could not be written"));
    }
  } else {
    result.error(QStringLiteral("BAD_ARGS"), QStringLiteral("Missing enabled"));
  }
}

void AppDelegate::setUpAutostart() {
  if (_autostart) _autostart->setUpOnStart();
}

// The notice is meant to appear once: the mark file records that it was shown, and an empty mark
// path turns it off. Tray and window are looked at only after the grace period, so a tray that
// registers late still counts.
void AppDelegate::startInBackground(std::chrono::milliseconds trayGracePeriod) {
  if (_backgroundNoticeMark.isEmpty() || QFileInfo::exists(_backgroundNoticeMark)) return;
  QTimer::singleShot(trayGracePeriod, this, [this] {
    if (_tray.isAvailable() || (_mainWindow && _mainWindow->isVisible())) return;
    // Set before posting, because App may not have sent the labels yet. In that case
    // postBackgroundNotice returns with the flag still set, and the next kUpdateMenuBar shows the
    // notice.
    _backgroundNoticeOwed = true;
    postBackgroundNotice();
  });
}

void AppDelegate::postBackgroundNotice() {
  const QString text = _menu.label(QStringLiteral("runningWithoutTray"));
  if (!_backgroundNoticeOwed || text.isEmpty()) return;
  _backgroundNoticeOwed = false;
  // Opening a file for writing does not create its directory, so that comes first. The mark stays
  // empty, since only its existence is tested; if it cannot be written, the notice is shown all
  // the same and may come again on a later start.
  QDir().mkpath(QFileInfo(_backgroundNoticeMark).absolutePath());
  QFile(_backgroundNoticeMark).open(QIODevice::WriteOnly);
  _notifications.showNotice(QStringLiteral("tickvale-running"),
                            _menu.label(QStringLiteral("appTitle"), QStringLiteral("Tickvale")),
                            text);
}

// The text is taken by value because the coroutine outlives the signal that started it, and a
// reference to the signal's argument would dangle after the first suspension.
QCoro::Task<> AppDelegate::answerSnoozeTyped(std::int64_t id, QString text) {
  if (!_channel) co_return;
  QPointer<AppDelegate> self(this);
  // Named, not braced into the awaited call: GCC 12 cannot build that initializer there.
  Value arguments = Value::Map{{QStringLiteral("id"), id}, {QStringLiteral("text"), text}};
  QCoro::Task<MethodReply> asking = _channel->call(channel::kOnSnoozeTyped, std::move(arguments));
  const MethodReply reply = co_await std::move(asking);
  const std::optional<QString> title = reply.value().textAt("title");
  const std::optional<QString> body = reply.value().textAt("body");
  // The delegate may have been destroyed during the wait, so self is tested before _notifications
  // is touched; the lines above read only the coroutine's own reply.
  if (!self || !reply.isSuccess() || !title || !body) co_return;
  _notifications.showNotice(QStringLiteral("tickvale-snooze-answer"), *title, *body);
}

void AppDelegate::bindQuickAddShortcut() {
  // The menu label may end in an ellipsis that does not belong in a shortcut's name: "Quick add…"
  // becomes "Quick add". The ellipsis is one QChar, so chopping one is enough.
  QString name = _menu.label(QStringLiteral("quickAdd"));
  if (name.endsWith(u'…')) name.chop(1);
  if (!name.isEmpty()) _quickAddShortcut.bind(name);
}

std::optional<QString> AppDelegate::quickAddShortcut() const {
  if (!_quickAddShortcut.isBound()) return std::nullopt;
  return _quickAddShortcut.trigger();
}

// The parts follow different rules: a count that is absent becomes 0, a label that is absent keeps
// its earlier text, and the items are replaced as a whole or not at all. An update with labels
// alone thus turns an activeCount of 3 into 0.
void AppDelegate::readMenuBarUpdate(const Value& arguments) {
  _menu.activeCount = arguments.intAt("activeCount").value_or(0);
  _menu.overdueCount = arguments.intAt("overdueCount").value_or(0);
  if (const Value::Map* labels = arguments["labels"].asMap()) {
    for (const auto& [key, text] : *labels) {
      if (auto label = text.asText()) _menu.labels.insert(key, *label);
    }
  }
  const Value::List* items = arguments["items"].asList();
  if (isListOfMaps(items)) _menu.items = *items;
}

// Also called on attach, so a new window gets its title from labels already held.
void AppDelegate::refreshStatusItem() {
  if (_mainWindow) {
    _mainWindow->setTitle(_menu.label(QStringLiteral("appTitle"), QStringLiteral("Tickvale")));
  }
  _launcherBadge.setCount(_menu.overdueCount);
  if (_statusItem) _statusItem->refresh(_menu);
}

void AppDelegate::connectMenu(TrayMenu& menu) {
  // The rows that bring the window forward hand it the token of the panel click, if any.
  const auto showWindow = [this](bool focusComposer) {
    // The token is taken when a row is chosen, not when the menu is connected, since it belongs to
    // one click.
    showMainWindow(focusComposer, _statusItem ? _statusItem->takeActivationToken() : QString());
  };
  connect(&menu, &TrayMenu::quickAddChosen, this, [showWindow] { showWindow(true); });
  connect(&menu, &TrayMenu::openWindowChosen, this, [showWindow] { showWindow(false); });
  // Nothing needs holding back here, unlike for notifications: the menu is connected only after
  // the channel has been made.
  connect(&menu, &TrayMenu::openReminderChosen, this, [this, showWindow](std::int64_t id) {
    showWindow(false);
    sendToApp(channel::kOnOpenReminder, Value::Map{{"id", id}});
  });
  connect(&menu, &TrayMenu::reminderActionChosen, this,
          [this](const Value& arguments) { sendToApp(channel::kOnReminderAction, arguments); });
  connect(&menu, &TrayMenu::openSettingsChosen, this, [this, showWindow] {
    showWindow(false);
    sendToApp(channel::kOnOpenSettings);
  });
  connect(&menu, &TrayMenu::checkUpdatesChosen, this, [this, showWindow] {
    showWindow(false);
    sendToApp(channel::kOnCheckForUpdates);
  });
  connect(&menu, &TrayMenu::quitChosen, this, &AppDelegate::quit);
}

// Without a channel the message is dropped. A caller whose message must survive until then has to
// store it, as deliverReminderAction does.
void AppDelegate::sendToApp(const QString& method, const Value& arguments) {
  if (_channel) _channel->invokeMethod(method, arguments);
}

void AppDelegate::tellAppStoreChanged() { sendToApp(channel::kOnStoreChanged); }

void AppDelegate::showMainWindow(bool focusComposer, const QString& activationToken) {
  QWindow* window = _mainWindow.data();
  // With no main window attached, the first top-level window stands in; if there is none either,
  // only the composer message below is sent.
  if (!window && !QGuiApplication::topLevelWindows().isEmpty()) {
    window = QGuiApplication::topLevelWindows().first();
  }
  if (window) {
    prepareActivation(*window, activationToken);
    // Clears just the minimized bit, so a window that was maximized before it was minimized comes
    // back maximized.
    window->setWindowStates(window->windowStates() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->requestActivate();
  }
  if (focusComposer) sendToApp(channel::kOnFocusComposer);
}

// Only one action is held while there is no channel; a later one replaces it.
void AppDelegate::deliverReminderAction(std::int64_t id, const QString& action) {
  if (!_channel) {
    _pendingNotificationAction = NotificationAction{id, action};
    return;
  }
  sendToApp(channel::kOnReminderAction, Value::Map{{"id", id}, {"action", action}});
}

void AppDelegate::deliverOpenReminder(std::int64_t id) {
  if (!_channel) {
    _pendingOpenReminderId = id;
    return;
  }
  sendToApp(channel::kOnOpenReminder, Value::Map{{"id", id}});
}

void AppDelegate::sendPendingResponses() {
  if (_pendingNotificationAction) {
    // The exchange empties the slot before delivery, so attaching again does not send the same
    // action twice.
    const NotificationAction action = *std::exchange(_pendingNotificationAction, std::nullopt);
    deliverReminderAction(action.id, action.action);
  }
  if (_pendingOpenReminderId) {
    deliverOpenReminder(*std::exchange(_pendingOpenReminderId, std::nullopt));
  }
}

void AppDelegate::quit() {
  // Set before quitting because Qt asks the windows to close first; eventFilter would refuse that
  // close and the quit would be called off.
  _isQuitting = true;
  QCoreApplication::quit();
}

// With the usual data home of ~/.local/share the reply is ~/.local/share/Tickvale, and the
// directory exists by the time App receives the path.
MethodReply AppDelegate::supportDirectoryReply() {
  const QString dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  if (dataHome.isEmpty()) {
    return MethodReply::failure(QStringLiteral("FS_ERROR"),
                                QStringLiteral("No per-user data directory is known"));
  }
  const QString directory = QDir(dataHome).filePath(QStringLiteral("Tickvale"));
  if (const std::error_code error = makePrivateDirectory(directory)) {
    return MethodReply::failure(QStringLiteral("FS_ERROR"),
                                QString::fromStdString(error.message()));
  }
  return MethodReply::success(directory);
}

AppDelegate::SessionFiles AppDelegate::userSessionFiles() {
  const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  const QString backgroundNoticeMark =
      QDir(config).filePath(QStringLiteral("Tickvale/background-start-explained"));
  const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  // Without a runtime directory the notification files stay empty, while autostart and the
  // background notice work as usual.
  if (runtime.isEmpty()) return {{}, AutostartEntry::defaultPath(), backgroundNoticeMark};
  const QString chime = QDir(runtime).filePath(QStringLiteral("tickvale-chime.wav"));
  // A ":/" path can be opened only inside this process, so the chime is copied to a real file.
  QFile packaged(QStringLiteral(":/tickvale/sounds/chime.wav"));
  QFile onDisk(chime);
  // QFile::size needs no open file and is 0 for a missing one, so a missing or cut-short copy is
  // written anew and a complete one is left alone. If any step fails, the chime path is returned
  // empty.
  const bool written = onDisk.size() == packaged.size() ||
                       (packaged.open(QIODevice::ReadOnly) &&
                        onDisk.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
                        onDisk.write(packaged.readAll()) == packaged.size());
  return {{DeliveredNotificationsFile::defaultPath(), written ? chime : QString()},
          AutostartEntry::defaultPath(),
          backgroundNoticeMark};
}

bool AppDelegate::eventFilter(QObject* watched, QEvent* event) {
  // Other events, other windows and closes during a quit take the default path, which lets them
  // through.
  if (event->type() != QEvent::Close || watched != _mainWindow || _isQuitting) {
    return QObject::eventFilter(watched, event);
  }
  // Keep running in the background; without a tray the user could not get back to a hidden
  // window, so it is minimised instead.
  event->ignore();
  if (_tray.isAvailable()) {
    _mainWindow->hide();
  } else {
    _mainWindow->showMinimized();
  }
  // Returning true keeps the event from the window itself; the ignore above is what tells Qt that
  // the close was refused.
  return true;
}

}  // namespace tickvale
