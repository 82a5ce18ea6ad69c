#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QPointer>
#include <QString>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "engine/clock.h"
#include "engine/method_channel.h"
#include "host/autostart_entry.h"
#include "host/file_picker.h"
#include "host/launcher_badge.h"
#include "host/menu_state.h"
#include "host/notification_center.h"
#include "host/quick_add_shortcut.h"
#include "host/sound_player.h"
#include "host/status_item.h"
#include "host/tray_availability.h"

class QQuickView;

namespace tickvale {

// The host's side of the application: owns its end of the channel, answers App's calls and
// keeps the window alive in the background when it is closed. The desktop services it drives
// (notifications, tray, badge, sounds, file chooser) are objects of their own.
class AppDelegate : public QObject {
  Q_OBJECT

 public:
  struct NotificationAction {
    std::int64_t id;
    QString action;
  };

  static constexpr qreal kUiSoundVolume = 0.55;
  static inline const QString kChimeSource = QStringLiteral("qrc:/tickvale/sounds/chime.wav");

  // The files through which a run reaches beyond itself; none for a run that must leave the
  // user's session alone.
  struct SessionFiles {
    // Where notification ids outlive this process, and the chime a server may play.
    NotificationDaemon::Files notifications;
    QString autostartEntry;  // empty: starting at login is not offered
    // Present once the user was told where a background start without a tray went; empty: never
    // told.
    QString backgroundNoticeMark;
  };

  // How long a start in the background waits for a tray before it tells the user it runs: at
  // login the panel often comes up after Tickvale.
  static constexpr std::chrono::milliseconds kTrayGracePeriod{10'000};

  explicit AppDelegate(const Clock& clock, QDBusConnection bus = QDBusConnection::sessionBus(),
                       SessionFiles files = {});
  ~AppDelegate() override;

  // Adopts the window, creates the host's end of the channel joined to App's end, sends the
  // notification responses that arrived before the channel existed, and sets up the tray icon.
  void attachHostWindow(QQuickView& window, MethodChannel& appEnd);

  void handleMethodCall(const MethodCall& call, const MethodResult& result);

  // Brings the window forward, handing it the activation token the request came with; asks App
  // to focus its composer when focusComposer is set.
  void showMainWindow(bool focusComposer, const QString& activationToken = {});
  // Another process changed the store; App reads it anew.
  void tellAppStoreChanged();
  // A start at login: the window stays hidden. When no tray has come within trayGracePeriod,
  // the first such start ever posts a notification that says how to open Tickvale (minimising
  // instead is ignored before the first map on some compositors, which then show the window).
  // Call instead of showing the window.
  void startInBackground(std::chrono::milliseconds trayGracePeriod = kTrayGracePeriod);
  // Writes the autostart entry on the first run and keeps it pointing at this executable.
  void setUpAutostart();

  // A notification button press or body click; held until the channel exists.
  void deliverReminderAction(std::int64_t id, const QString& action);
  void deliverOpenReminder(std::int64_t id);

  // Marks the run as ending, so the window really closes, and ends the event loop.
  void quit();

  bool isQuitting() const { return _isQuitting; }
  bool systemTrayAvailable() const { return _tray.isAvailable(); }
  // The keys the desktop bound to quick add; none while it has bound none.
  std::optional<QString> quickAddShortcut() const;
  const MenuState& menuState() const { return _menu; }
  NotificationCenter& notifications() { return _notifications; }
  // Null until the window is attached.
  StatusItem* statusItem() const { return _statusItem.get(); }
  const SoundPlayer& sounds() const { return _sounds; }
  const FilePicker& audioFilePicker() const { return _audioFilePicker; }
  const FilePicker& calendarFilePicker() const { return _calendarFilePicker; }

  // $XDG_DATA_HOME/Tickvale, created owner-only when missing.
  static MethodReply supportDirectoryReply();
  // The user's files: notification ids and the chime in the runtime directory (a notification
  // server can only play a file), the autostart entry in the configuration directory.
  static SessionFiles userSessionFiles();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void handleNotificationCall(const MethodCall& call, const MethodResult& result);
  void handleStartAtLoginCall(const MethodCall& call, const MethodResult& result);
  void readMenuBarUpdate(const Value& arguments);
  // Posts the background-start notice once it is owed and App has sent its text.
  void postBackgroundNotice();
  // Binds the desktop-wide shortcut once App has sent its name in the interface language.
  void bindQuickAddShortcut();
  // Hands a time typed into a notification to App and shows App's answer as a notice.
  QCoro::Task<> answerSnoozeTyped(std::int64_t id, QString text);
  void refreshStatusItem();
  void connectMenu(TrayMenu& menu);
  void sendToApp(const QString& method, const Value& arguments = {});
  void sendPendingResponses();

  std::unique_ptr<MethodChannel> _channel;
  QPointer<QQuickView> _mainWindow;
  bool _isQuitting = false;
  std::optional<NotificationAction> _pendingNotificationAction;
  std::optional<std::int64_t> _pendingOpenReminderId;
  MenuState _menu;
  SoundPlayer _sounds;
  NotificationCenter _notifications;
  LauncherBadge _launcherBadge;
  TrayAvailability _tray;
  QDBusConnection _bus;
  FilePicker _audioFilePicker;
  FilePicker _calendarFilePicker;
  QuickAddShortcut _quickAddShortcut;
  std::unique_ptr<StatusItem> _statusItem;
  std::optional<AutostartEntry> _autostart;
  QString _backgroundNoticeMark;
  bool _backgroundNoticeOwed = false;
};

}  // namespace tickvale
