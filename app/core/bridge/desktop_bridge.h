#pragma once

#include <QMap>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "core/bridge/desktop_menu_bar_item.h"
#include "engine/method_channel.h"

namespace tickvale {

// App's end of the channel to the host. Calls to the host never fail towards their callers:
// every failure becomes a neutral answer.
class DesktopBridge {
 public:
  // What App does when the host calls it; each is optional.
  struct Callbacks {
    std::function<void(std::int64_t id, const QString& action)> onReminderAction;
    std::function<void(std::int64_t id)> onOpenReminder;
    std::function<void()> onFocusComposer;
    std::function<void()> onOpenSettings;
    std::function<void()> onCheckForUpdates;
    std::function<void()> onStoreChanged;
    // A time typed into a notification; returns the {"title", "body"} of the answer to show.
    std::function<Value(std::int64_t id, const QString& text)> onSnoozeTyped;

    bool any() const;
  };

  // Ends App's process with the given status when the host cannot quit.
  using ProcessExit = std::function<void(int status)>;

  // With at least one callback the bridge installs its handler for calls from the host,
  // replacing any handler installed before; with none it only sends.
  explicit DesktopBridge(MethodChannel& channel, Callbacks callbacks = {},
                         ProcessExit exitProcess = exitApplication);
  ~DesktopBridge();
  DesktopBridge(const DesktopBridge&) = delete;
  DesktopBridge& operator=(const DesktopBridge&) = delete;

  // The per-user directory for App's files; falls back to directories of App's own when the
  // host cannot say. Throws std::system_error only when no directory can be created at all.
  QCoro::Task<QString> getSupportDirectory();
  QCoro::Task<bool> requestNotificationPermission();
  QCoro::Task<> showNotification(std::int64_t id, QString title, std::optional<QString> subtitle,
                                 QString body, bool playSound, bool keepOnScreen = false);
  QCoro::Task<> dismissNotification(std::int64_t id);
  // items: ScheduledNotificationItem maps, each possibly pre-encoded (ValueCodec::preEncode).
  QCoro::Task<> syncScheduledNotifications(Value::List items);
  QCoro::Task<> updateMenuBar(std::int64_t activeCount, std::vector<DesktopMenuBarItem> items,
                              QMap<QString, QString> labels, std::int64_t overdueCount);
  QCoro::Task<> quitApp();
  // The host's file chooser for an iCalendar file: one to import, or where to export (starting
  // at suggestedName); none when the user cancelled or the host offers no chooser.
  QCoro::Task<std::optional<QString>> pickCalendarFile(bool save, QString suggestedName = {});
  // Whether Tickvale starts at login; none when the host does not offer the choice.
  QCoro::Task<std::optional<bool>> getStartAtLogin();
  // False when the host could not make the change.
  QCoro::Task<bool> setStartAtLogin(bool enabled);

  // Ends the event loop with the status, so the store is still closed in order.
  static void exitApplication(int status);

 private:
  void _handleMacNativeCall(const MethodCall& call, const MethodResult& result) const;

  MethodChannel& _channel;
  Callbacks _callbacks;
  ProcessExit _exitProcess;
};

}  // namespace tickvale
