/*
 * Translates between typed C++ calls and messages on the host's method channel. Outgoing methods
 * build their arguments with a helper, wait for the host's reply and, where the result matters,
 * turn a failed or unusable reply into false, none or a fallback instead of an error. Incoming
 * calls pass through one handler, which picks a callback by method name and answers every call.
 * That handler is registered on construction and must be removed on destruction, because it points
 * back at the bridge.
 */
#include "core/bridge/desktop_bridge.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

#include <system_error>

#include "engine/channel_words.h"
#include "engine/private_directory.h"

namespace tickvale {
namespace {

// The platform's directory for this program plus "tickvale"; else ".tickvale" in the home
// directory (or the working directory when there is no home).
QString fallbackSupportDirectory() {
  // Qt returns an empty path when it cannot determine the location, and the home directory is
  // tried next.
  const QString platformDirectory =
      QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
  if (!platformDirectory.isEmpty()) {
    const QString directory = QDir(platformDirectory).filePath(QStringLiteral("tickvale"));
    // The function returns an error code, so "not" means success. A failure here is not reported;
    // it only moves on to the home directory.
    if (!makePrivateDirectory(directory)) return directory;
  }
  QString home = qEnvironmentVariable("HOME");
  // Windows normally sets this variable rather than HOME.
  if (home.isEmpty()) home = qEnvironmentVariable("USERPROFILE");
  if (home.isEmpty()) home = QDir::currentPath();
  const QString directory = QDir(home).filePath(QStringLiteral(".tickvale"));
  // The last candidate, so its failure is thrown, with the directory as the message. With HOME set
  // to /home/u that is /home/u/.tickvale.
  if (const std::error_code error = makePrivateDirectory(directory)) {
    throw std::system_error(error, directory.toStdString());
  }
  return directory;
}

Value::Map labelsToMap(const QMap<QString, QString>& labels) {
  Value::Map map;
  for (auto label = labels.cbegin(); label != labels.cend(); ++label) {
    // A QMap holds each key once, so emplace drops no label.
    map.emplace(label.key(), label.value());
  }
  return map;
}

// Works for any item type with a toMap(); the order of the items is kept.
template <typename Item>
Value::List toMaps(const std::vector<Item>& items) {
  Value::List maps;
  maps.reserve(items.size());
  for (const Item& item : items) maps.push_back(item.toMap());
  return maps;
}

// Argument maps are built outside the coroutines: GCC 12 miscompiles braced maps with literal
// keys inside a coroutine body.
Value notificationArguments(std::int64_t id, const QString& title,
                            const std::optional<QString>& subtitle, const QString& body,
                            bool playSound, bool keepOnScreen) {
  // The subtitle key is sent even without a subtitle, then holding a null value, whereas
  // keepOnScreen is added only when true. A plain notification thus has five entries.
  Value::Map arguments{{"id", id},
                       {"title", title},
                       {"subtitle", subtitle ? Value(*subtitle) : Value()},
                       {"body", body},
                       {"playSound", playSound}};
  if (keepOnScreen) arguments.emplace("keepOnScreen", true);
  return arguments;
}

Value enabledArgument(bool enabled) { return Value::Map{{QStringLiteral("enabled"), enabled}}; }

Value calendarFileArguments(bool save, const QString& suggestedName) {
  return Value::Map{{"save", save}, {"suggestedName", suggestedName}};
}

Value idArgument(std::int64_t id) { return Value::Map{{"id", id}}; }

Value itemsArgument(Value::List items) {
  // Moved in: a braced map would copy the whole list, one map per notification, once more.
  Value::Map arguments;
  arguments.emplace("items", std::move(items));
  return arguments;
}

Value menuBarArguments(std::int64_t activeCount, const std::vector<DesktopMenuBarItem>& items,
                       const QMap<QString, QString>& labels, std::int64_t overdueCount) {
  return Value::Map{{"activeCount", activeCount},
                    {"items", toMaps(items)},
                    {"labels", labelsToMap(labels)},
                    {"overdueCount", overdueCount}};
}

}  // namespace

bool DesktopBridge::Callbacks::any() const {
  return onReminderAction || onOpenReminder || onFocusComposer || onOpenSettings ||
         onCheckForUpdates;
}

DesktopBridge::DesktopBridge(MethodChannel& channel, Callbacks callbacks, ProcessExit exitProcess)
    : _channel(channel), _callbacks(std::move(callbacks)), _exitProcess(std::move(exitProcess)) {
  if (_callbacks.any()) {
    // The lambda captures this, so the channel must not keep it beyond the bridge's life.
    _channel.setMethodCallHandler([this](const MethodCall& call, const MethodResult& result) {
      _handleMacNativeCall(call, result);
    });
  }
}

DesktopBridge::~DesktopBridge() {
  // Same condition as in the constructor: a bridge that registered no handler must not clear one
  // that somebody else set on the channel.
  if (_callbacks.any()) _channel.setMethodCallHandler({});
}

// The fallback is used in three cases: the call failed, the reply is not text, or the text is
// empty. It may throw when no directory can be made, and the awaiting caller receives that
// exception.
QCoro::Task<QString> DesktopBridge::getSupportDirectory() {
  const MethodReply reply = co_await _channel.call(channel::kGetSupportDirectory);
  if (reply.isSuccess()) {
    const std::optional<QString> path = reply.value().asText();
    if (path && !path->isEmpty()) co_return *path;
  }
  co_return fallbackSupportDirectory();
}

QCoro::Task<bool> DesktopBridge::requestNotificationPermission() {
  const MethodReply reply = co_await _channel.call(channel::kRequestNotificationPermission);
  // A successful reply that carries no boolean counts as permission not given.
  co_return reply.isSuccess() && reply.value().asBool().value_or(false);
}

// The texts are taken by value because the coroutine may still be suspended when the caller's own
// strings are gone. The task completes once the host has replied; the reply itself is not
// examined.
QCoro::Task<> DesktopBridge::showNotification(std::int64_t id, QString title,
                                              std::optional<QString> subtitle, QString body,
                                              bool playSound, bool keepOnScreen) {
  co_await _channel.call(channel::kShowNotification,
                         notificationArguments(id, title, subtitle, body, playSound, keepOnScreen));
}

QCoro::Task<> DesktopBridge::dismissNotification(std::int64_t id) {
  co_await _channel.call(channel::kDismissNotification, idArgument(id));
}

// The list is moved at each step down to the argument map, so a long schedule is not copied on the
// way.
QCoro::Task<> DesktopBridge::syncScheduledNotifications(Value::List items) {
  co_await _channel.call(channel::kSyncScheduledNotifications, itemsArgument(std::move(items)));
}

QCoro::Task<> DesktopBridge::updateMenuBar(std::int64_t activeCount,
                                           std::vector<DesktopMenuBarItem> items,
                                           QMap<QString, QString> labels,
                                           std::int64_t overdueCount) {
  co_await _channel.call(channel::kUpdateMenuBar,
                         menuBarArguments(activeCount, items, labels, overdueCount));
}

QCoro::Task<> DesktopBridge::quitApp() {
  const MethodReply reply = co_await _channel.call(channel::kQuitApp);
  // Only when the host does not carry out the request does the program end itself, through the
  // function given at construction.
  if (!reply.isSuccess()) _exitProcess(0);
}

QCoro::Task<std::optional<QString>> DesktopBridge::pickCalendarFile(bool save,
                                                                    QString suggestedName) {
  const MethodReply reply = co_await _channel.call(channel::kPickCalendarFile,
                                                   calendarFileArguments(save, suggestedName));
  std::optional<QString> path = reply.isSuccess() ? reply.value().asText() : std::nullopt;
  // Turns an empty path into none, so callers have a single case to test for "no file", whether
  // the chooser gave nothing or the call failed.
  if (path && path->isEmpty()) path.reset();
  co_return path;
}

QCoro::Task<std::optional<bool>> DesktopBridge::getStartAtLogin() {
  const MethodReply reply = co_await _channel.call(channel::kGetStartAtLogin);
  // None is distinct from false: false is the host's answer that the program does not start at
  // login, none means there was no usable answer.
  co_return reply.isSuccess() ? reply.value().asBool() : std::nullopt;
}

QCoro::Task<bool> DesktopBridge::setStartAtLogin(bool enabled) {
  const MethodReply reply =
      co_await _channel.call(channel::kSetStartAtLogin, enabledArgument(enabled));
  // Success alone decides; a value in the reply is not read.
  co_return reply.isSuccess();
}

// Asks Qt's event loop to finish and then returns, so the code after the call still runs.
void DesktopBridge::exitApplication(int status) { QCoreApplication::exit(status); }

// An argument that is absent or of another type leaves its optional empty, and the callback is
// then skipped rather than called with a made-up value. Such calls, and methods not listed here,
// still reach the plain success at the end, so the host is not left waiting.
void DesktopBridge::_handleMacNativeCall(const MethodCall& call, const MethodResult& result) const {
  const Value& arguments = call.arguments;
  if (call.method == channel::kOnReminderAction) {
    const auto id = arguments.intAt("id");
    const auto action = arguments.textAt("action");
    if (id && action && _callbacks.onReminderAction) _callbacks.onReminderAction(*id, *action);
  } else if (call.method == channel::kOnOpenReminder) {
    const auto id = arguments.intAt("id");
    if (id && _callbacks.onOpenReminder) _callbacks.onOpenReminder(*id);
  } else if (call.method == channel::kOnFocusComposer) {
    if (_callbacks.onFocusComposer) _callbacks.onFocusComposer();
  } else if (call.method == channel::kOnOpenSettings) {
    if (_callbacks.onOpenSettings) _callbacks.onOpenSettings();
  } else if (call.method == channel::kOnCheckForUpdates) {
    if (_callbacks.onCheckForUpdates) _callbacks.onCheckForUpdates();
  } else if (call.method == channel::kOnStoreChanged) {
    if (_callbacks.onStoreChanged) _callbacks.onStoreChanged();
  } else if (call.method == channel::kOnSnoozeTyped) {
    const auto id = arguments.intAt("id");
    const auto text = arguments.textAt("text");
    if (id && text && _callbacks.onSnoozeTyped) {
      // The one branch that answers with data. It returns at once because the result must be given
      // only once per call.
      result.success(_callbacks.onSnoozeTyped(*id, *text));
      return;
    }
  }
  result.success();
}

}  // namespace tickvale
