#pragma once

#include <QDateTime>
#include <QImage>
#include <QQuickView>
#include <QSize>
#include <QTemporaryDir>

#include <memory>
#include <optional>
#include <vector>

#include "core/models/app_settings.h"
#include "engine/method_channel.h"
#include "main/tickvale_app.h"
#include "manual_clock.h"

namespace tickvale {

// The real window content on a store of its own, seeded with a few reminders in every list in
// the settings' language, at a pinned time: what the screenshot tool
// renders and what the window's tests drive.
struct StageOptions {
  enum class Page { shell, controlsGallery };

  AppSettingsChange settings{};
  QSize size{380, 740};
  QDateTime now = QDateTime(QDate(2026, 12, 16), QTime(10, 0));
  // The window's content, or every themed control and effect side by side.
  Page page = Page::shell;
  // The home screen's tab ("active", "completed", "trash") and the card to show selected, by
  // the position of its seeded reminder (0 the first); none when negative.
  QString tab = QStringLiteral("active");
  int selectedSample = -1;
  // Search open with this text, when not empty.
  QString search{};
  // Typed into the composer; with create, also created (the banner shows).
  QString composerText{};
  bool create = false;
  bool draftOpen = false;
  // "reschedule" or "rename" opened for the selected card (else the first active one).
  QString dialog{};
  // The dialog's typed text.
  QString dialogText{};
  // An update on offer, with release notes.
  bool updateOffered = false;
  bool settingsOpen = false;
  // Whether the desktop offers a tray for the closed window.
  bool systemTray = true;
  // Whether Tickvale starts at login, as the host answers it; none: the host does not offer it.
  std::optional<bool> startAtLogin = false;
  // Whether the host manages to change it.
  bool startAtLoginWritable = true;
};

class StagedWindow {
 public:
  // A call App made to the host, which answers every call with success (start at login as the
  // options say).
  struct HostCall {
    QString method;
    Value arguments;
  };

  explicit StagedWindow(const StageOptions& options);
  ~StagedWindow();

  QQuickView& view() { return _view; }
  TickvaleApp& app() { return *_app; }
  testing::ManualClock& clock() { return _clock; }
  // The QML errors of building the window's content; empty when it loaded.
  const QList<QQmlError>& errors() const { return _errors; }

  // Shows the window and waits for its first frame.
  bool showAndWait();
  QImage grab() { return _view.grabWindow(); }

  std::vector<HostCall> hostCallsNamed(const QString& method) const;
  void forgetHostCalls() { _hostCalls.clear(); }

 private:
  void _recordHostCalls(const StageOptions& options);
  MethodReply _hostReply(const MethodCall& call);
  void _seed(ReminderDatabase& store, AppLang lang);
  void _offerUpdate(AppLang lang);
  void _openDialog(const StageOptions& options);

  QTemporaryDir _directory;
  testing::ManualClock _clock;
  MethodChannel _appEnd;
  MethodChannel _hostEnd;
  std::vector<HostCall> _hostCalls;
  std::optional<bool> _startAtLogin;
  bool _startAtLoginWritable = true;
  QQuickView _view;
  std::unique_ptr<TickvaleApp> _app;
  QList<QQmlError> _errors;
};

}  // namespace tickvale
