#include "host/app_delegate.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QQuickView>
#include <QStandardPaths>
#include <QSystemTrayIcon>

#include "engine/app_entry.h"
#include "engine/private_directory.h"

namespace tickvale {
namespace {

bool hasTexts(const Value& map, std::initializer_list<const char*> keys) {
  for (const char* key : keys) {
    if (!map.textAt(QString::fromLatin1(key))) return false;
  }
  return true;
}

MethodReply trueReply() { return MethodReply::success(true); }

}  // namespace

AppDelegate::AppDelegate() {
  connect(qApp, &QCoreApplication::aboutToQuit, this, [this] { _isQuitting = true; });
}

AppDelegate::~AppDelegate() = default;

QMap<QString, QString> AppDelegate::defaultMenuLabels() {
  return {
      {QStringLiteral("quickAdd"), QStringLiteral("Быстрое напоминание…")},
      {QStringLiteral("openApp"), QStringLiteral("Открыть окно")},
      {QStringLiteral("open"), QStringLiteral("Открыть")},
      {QStringLiteral("more"), QString()},
      {QStringLiteral("settings"), QStringLiteral("Настройки…")},
      {QStringLiteral("checkUpdates"), QStringLiteral("Проверить обновления…")},
      {QStringLiteral("quitApp"), QStringLiteral("Выйти полностью")},
      {QStringLiteral("noActive"), QStringLiteral("Нет активных напоминаний")},
      {QStringLiteral("done"), QStringLiteral("Готово")},
      {QStringLiteral("snooze10m"), QStringLiteral("+10 мин")},
      {QStringLiteral("snooze1h"), QStringLiteral("+1 час")},
      {QStringLiteral("evening"), QStringLiteral("На вечер")},
      {QStringLiteral("tomorrow"), QStringLiteral("Завтра утром")},
      {QStringLiteral("delete"), QStringLiteral("Удалить")},
  };
}

void AppDelegate::attachHostWindow(QQuickView& window, MethodChannel& appEnd) {
  _mainWindow = &window;
  window.installEventFilter(this);
  _channel = std::make_unique<MethodChannel>(kHostChannelName);
  MethodChannel::link(*_channel, appEnd);
  _channel->setMethodCallHandler(
      [self = QPointer<AppDelegate>(this)](const MethodCall& call, const MethodResult& result) {
        if (self) self->handleMethodCall(call, result);
      });
  sendPendingResponses();
}

void AppDelegate::handleMethodCall(const MethodCall& call, const MethodResult& result) {
  const QString& method = call.method;
  const Value& arguments = call.arguments;
  if (method == u"getSupportDirectory") {
    result.reply(supportDirectoryReply());
  } else if (method == u"requestNotificationPermission") {
    // No notification server is used yet, so nothing can be shown.
    result.success(false);
  } else if (method == u"showNotification") {
    if (!arguments.intAt("id") || !hasTexts(arguments, {"title", "body"})) {
      result.error(QStringLiteral("BAD_ARGS"), QStringLiteral("Missing notification fields"));
      return;
    }
    result.reply(trueReply());
  } else if (method == u"scheduleNotification" || method == u"syncScheduledNotifications" ||
             method == u"dismissNotification") {
    result.reply(trueReply());
  } else if (method == u"updateMenuBar") {
    readMenuBarUpdate(arguments);
    result.reply(trueReply());
  } else if (method == u"showMainWindow") {
    showMainWindow(arguments.boolAt("focusComposer").value_or(false));
    result.reply(trueReply());
  } else if (method == u"pickAudioFile" || method == u"playUiSound") {
    result.success();
  } else if (method == u"installUpdate") {
    result.error(QStringLiteral("busy"), QStringLiteral("Updater is not ready"));
  } else if (method == u"quitApp") {
    quit();
    result.reply(trueReply());
  } else {
    result.notImplemented();
  }
}

void AppDelegate::readMenuBarUpdate(const Value& arguments) {
  _menu.activeCount = arguments.intAt("activeCount").value_or(0);
  _menu.overdueCount = arguments.intAt("overdueCount").value_or(0);
  if (const Value::Map* labels = arguments["labels"].asMap()) {
    for (const auto& [key, text] : *labels) {
      if (auto label = text.asText()) _menu.labels.insert(key, *label);
    }
  }
  const Value::List* items = arguments["items"].asList();
  const bool itemsAreMaps =
      items && std::all_of(items->begin(), items->end(), [](const Value& v) { return v.isMap(); });
  if (itemsAreMaps) _menu.items = *items;
}

void AppDelegate::showMainWindow(bool focusComposer) {
  QWindow* window = _mainWindow.data();
  if (!window && !QGuiApplication::topLevelWindows().isEmpty()) {
    window = QGuiApplication::topLevelWindows().first();
  }
  if (window) {
    window->setWindowStates(window->windowStates() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->requestActivate();
  }
  if (focusComposer && _channel) _channel->invokeMethod(QStringLiteral("onFocusComposer"));
}

void AppDelegate::deliverReminderAction(std::int64_t id, const QString& action) {
  if (!_channel) {
    _pendingNotificationAction = NotificationAction{id, action};
    return;
  }
  _channel->invokeMethod(QStringLiteral("onReminderAction"),
                         Value::Map{{"id", id}, {"action", action}});
}

void AppDelegate::deliverOpenReminder(std::int64_t id) {
  if (!_channel) {
    _pendingOpenReminderId = id;
    return;
  }
  _channel->invokeMethod(QStringLiteral("onOpenReminder"), Value::Map{{"id", id}});
}

void AppDelegate::sendPendingResponses() {
  if (_pendingNotificationAction) {
    const NotificationAction action = *std::exchange(_pendingNotificationAction, std::nullopt);
    deliverReminderAction(action.id, action.action);
  }
  if (_pendingOpenReminderId) {
    deliverOpenReminder(*std::exchange(_pendingOpenReminderId, std::nullopt));
  }
}

void AppDelegate::quit() {
  _isQuitting = true;
  QCoreApplication::quit();
}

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

bool AppDelegate::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::Close || watched != _mainWindow || _isQuitting) {
    return QObject::eventFilter(watched, event);
  }
  // Keep running in the background; without a tray the user could not get back to a hidden
  // window, so it is minimised instead.
  event->ignore();
  if (QSystemTrayIcon::isSystemTrayAvailable()) {
    _mainWindow->hide();
  } else {
    _mainWindow->showMinimized();
  }
  return true;
}

}  // namespace tickvale
