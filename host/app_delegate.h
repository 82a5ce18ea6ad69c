#pragma once

#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/method_channel.h"

class QQuickView;

namespace tickvale {

// The host's side of the application: owns its end of the channel, answers App's calls and
// keeps the window alive in the background when it is closed.
class AppDelegate : public QObject {
  Q_OBJECT

 public:
  struct NotificationAction {
    std::int64_t id;
    QString action;
  };

  // The counts and rows App last published for the tray menu.
  struct MenuState {
    std::int64_t activeCount = 0;
    std::int64_t overdueCount = 0;
    QMap<QString, QString> labels = defaultMenuLabels();
    Value::List items;
  };

  AppDelegate();
  ~AppDelegate() override;

  // Adopts the window, creates the host's end of the channel joined to App's end, and sends
  // the notification responses that arrived before the channel existed.
  void attachHostWindow(QQuickView& window, MethodChannel& appEnd);

  void handleMethodCall(const MethodCall& call, const MethodResult& result);

  // Brings the window forward; asks App to focus its composer when focusComposer is set.
  void showMainWindow(bool focusComposer);

  // A notification button press or body click; held until the channel exists.
  void deliverReminderAction(std::int64_t id, const QString& action);
  void deliverOpenReminder(std::int64_t id);

  // Marks the run as ending, so the window really closes, and ends the event loop.
  void quit();

  bool isQuitting() const { return _isQuitting; }
  const MenuState& menuState() const { return _menu; }

  static QMap<QString, QString> defaultMenuLabels();

  // $XDG_DATA_HOME/Tickvale, created owner-only when missing.
  static MethodReply supportDirectoryReply();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void readMenuBarUpdate(const Value& arguments);
  void sendPendingResponses();

  std::unique_ptr<MethodChannel> _channel;
  QPointer<QQuickView> _mainWindow;
  bool _isQuitting = false;
  std::optional<NotificationAction> _pendingNotificationAction;
  std::optional<std::int64_t> _pendingOpenReminderId;
  MenuState _menu;
};

}  // namespace tickvale
