#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QStringList>
#include <QTimer>
#include <QVariantMap>

#include <optional>

#include <qcoro/qcorotask.h>

#include "controller/tickvale_app_state.h"
#include "core/update/app_version.h"
#include "core/update/update_check_result.h"
#include "engine/clock.h"
#include "ui/update/update_button_state.h"

namespace tickvale {

// The settings dialog. Every choice is saved at once through the controller, so the whole app
// follows while the dialog is open; the two text fields are saved 350 ms after the last
// keystroke, or at once when the dialog closes first. Results of a sync or an update check that
// arrive after the dialog closed are dropped.
class SettingsDialogState : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("The settings dialog is opened by the controller")
  Q_PROPERTY(bool shown READ shown NOTIFY shownChanged)
  // Every text of the dialog in the language chosen in it, by name.
  Q_PROPERTY(QVariantMap texts READ texts NOTIFY draftChanged)
  Q_PROPERTY(QString lang READ lang NOTIFY draftChanged)
  Q_PROPERTY(QString brightness READ brightness NOTIFY draftChanged)
  Q_PROPERTY(QString visualStyle READ visualStyle NOTIFY draftChanged)
  // The segments and cards: lists of maps with "value", "label", and the emoji drawn apart from
  // it in its colour font, "leadingEmoji" or "trailingEmoji" (styles also "fontFamily" and
  // "accent", the style's own accent colour).
  Q_PROPERTY(QVariantList languageChoices READ languageChoices NOTIFY draftChanged)
  Q_PROPERTY(QVariantList brightnessChoices READ brightnessChoices NOTIFY draftChanged)
  Q_PROPERTY(QVariantList styleChoices READ styleChoices NOTIFY draftChanged)
  Q_PROPERTY(bool syncEnabled READ syncEnabled NOTIFY draftChanged)
  Q_PROPERTY(QString url READ url WRITE setUrl NOTIFY fieldsChanged)
  Q_PROPERTY(QString key READ key WRITE setKey NOTIFY fieldsChanged)
  Q_PROPERTY(bool obscureKey READ obscureKey NOTIFY fieldsChanged)
  Q_PROPERTY(bool keyCopied READ keyCopied NOTIFY fieldsChanged)
  Q_PROPERTY(bool syncing READ syncing NOTIFY changed)
  Q_PROPERTY(bool canSyncNow READ canSyncNow NOTIFY fieldsChanged)
  Q_PROPERTY(QString syncStatusText READ syncStatusText NOTIFY changed)
  // "check", "error" or "" for the status line's icon; errorTone paints it in the error colour.
  Q_PROPERTY(QString syncStatusIcon READ syncStatusIcon NOTIFY changed)
  Q_PROPERTY(bool syncStatusErrorTone READ syncStatusErrorTone NOTIFY changed)
  Q_PROPERTY(bool persistentNags READ persistentNags NOTIFY draftChanged)
  Q_PROPERTY(bool keepOnScreen READ keepOnScreen NOTIFY draftChanged)
  Q_PROPERTY(bool soundEnabled READ soundEnabled NOTIFY draftChanged)
  Q_PROPERTY(bool uiSoundsEnabled READ uiSoundsEnabled NOTIFY draftChanged)
  Q_PROPERTY(bool autoCheckUpdates READ autoCheckUpdates NOTIFY draftChanged)
  // The start-at-login row shows once the host has said it offers the choice.
  Q_PROPERTY(bool startAtLoginOffered READ startAtLoginOffered NOTIFY changed)
  Q_PROPERTY(bool startAtLogin READ startAtLogin NOTIFY changed)
  Q_PROPERTY(QString versionText READ versionText NOTIFY changed)
  Q_PROPERTY(bool checkingUpdates READ checkingUpdates NOTIFY changed)
  // "", "latest", "available" or "failed".
  Q_PROPERTY(QString updateResult READ updateResult NOTIFY changed)
  Q_PROPERTY(QString updateHeading READ updateHeading NOTIFY changed)
  Q_PROPERTY(QString updateNotes READ updateNotes NOTIFY changed)
  Q_PROPERTY(tickvale::UpdateButtonState* updateButton READ updateButton CONSTANT)
  // The schedule rows' drop-downs by row ("menuBar", "morning", "evening", "noTime"): maps of
  // "choices" (their labels) and "index" (the current value's, or 0 when it is not among them).
  Q_PROPERTY(QVariantMap rows READ rows NOTIFY draftChanged)

 public:
  static constexpr std::chrono::milliseconds kSaveDelay{350};

  SettingsDialogState(TickvaleAppState& controller, const Clock& clock, QObject* parent = nullptr);

  bool shown() const { return _shown; }
  QVariantMap texts() const;
  QString lang() const;
  QString brightness() const;
  QString visualStyle() const;
  QVariantList languageChoices() const;
  QVariantList brightnessChoices() const;
  QVariantList styleChoices() const;
  bool syncEnabled() const { return _draft.syncEnabled; }
  const QString& url() const { return _url; }
  void setUrl(const QString& url);
  const QString& key() const { return _key; }
  void setKey(const QString& key);
  bool obscureKey() const { return _obscureKey; }
  bool keyCopied() const { return _keyCopied; }
  bool syncing() const { return _syncing; }
  bool canSyncNow() const;
  QString syncStatusText() const;
  QString syncStatusIcon() const;
  bool syncStatusErrorTone() const;
  bool persistentNags() const { return _draft.persistentNags; }
  bool keepOnScreen() const { return _draft.keepOnScreen; }
  bool soundEnabled() const { return _draft.soundEnabled; }
  bool uiSoundsEnabled() const { return _draft.uiSoundsEnabled; }
  bool autoCheckUpdates() const { return _draft.autoCheckUpdates; }
  bool startAtLoginOffered() const { return _startAtLogin.has_value(); }
  bool startAtLogin() const { return _startAtLogin.value_or(false); }
  QString versionText() const;
  bool checkingUpdates() const { return _checkingUpdates; }
  QString updateResult() const;
  QString updateHeading() const;
  QString updateNotes() const;
  UpdateButtonState* updateButton() { return &_updateButton; }

  // What the settings would be saved as now.
  AppSettings draftSettings() const;

  // Opens with the stored settings; with checkUpdates, a check starts once the window has drawn.
  // When it is open already, it only comes forward (and starts the check).
  void open(bool checkUpdates);
  Q_INVOKABLE void close();

  Q_INVOKABLE void chooseLanguage(const QString& value);
  Q_INVOKABLE void chooseBrightness(const QString& value);
  Q_INVOKABLE void chooseStyle(const QString& value);
  // Switching sync on with no key generates one.
  Q_INVOKABLE void setSyncEnabled(bool enabled);
  Q_INVOKABLE void toggleObscureKey();
  // Whether Generate asks first: a key would be replaced.
  Q_INVOKABLE bool generateNeedsConfirmation() const { return !_key.trimmed().isEmpty(); }
  Q_INVOKABLE void generateKey();
  Q_INVOKABLE void copyKey();
  Q_INVOKABLE void syncNow();
  Q_INVOKABLE void checkForUpdates();
  // The active reminders and the notes to a calendar file the user names, and a calendar file
  // into the store; each ends in a toast.
  Q_INVOKABLE void exportCalendar();
  Q_INVOKABLE void importCalendar();

  QVariantMap rows() const;
  QStringList rowChoices(const QString& row) const;
  int rowIndex(const QString& row) const;
  Q_INVOKABLE void chooseRow(const QString& row, int index);
  Q_INVOKABLE void setPersistentNags(bool on);
  Q_INVOKABLE void setKeepOnScreen(bool on);
  Q_INVOKABLE void setSoundEnabled(bool on);
  Q_INVOKABLE void setUiSoundsEnabled(bool on);
  Q_INVOKABLE void setAutoCheckUpdates(bool on);
  // Switches at once; goes back when the host could not make the change.
  Q_INVOKABLE void setStartAtLogin(bool on);
  Q_INVOKABLE void quit();

 signals:
  // What follows the choices made in the dialog: its language, texts and choice lists, and the
  // switches.
  void draftChanged();
  // What follows typing in the two fields: the address, the key and what depends on the key.
  void fieldsChanged();
  // Everything else: sync and update status, start at login.
  void changed();
  void shownChanged();
  // The dialog closed, by any means.
  void closed();
  // Opened again while open: it is to come forward.
  void raiseRequested();

 private:
  void _change(const AppSettingsChange& change);
  void _saveNow();
  void _textEdited();
  QString _syncErrorText(const std::optional<QString>& error) const;
  QCoro::Task<> _runSyncNow();
  void _setUpdateResult(std::optional<UpdateCheckResult> result);
  QCoro::Task<> _runUpdateCheck();
  QCoro::Task<> _readStartAtLogin();
  QCoro::Task<> _writeStartAtLogin(bool on);

  TickvaleAppState& _controller;
  const Clock& _clock;
  UpdateButtonState _updateButton;
  QTimer _saveTimer;
  bool _shown = false;
  // Grows with every opening: late results of an earlier opening are dropped.
  int _session = 0;
  AppSettings _draft;
  QString _url;
  QString _key;
  bool _obscureKey = true;
  bool _keyCopied = false;
  bool _syncing = false;
  std::optional<QString> _syncMessage;
  bool _syncMessageOk = true;
  bool _checkingUpdates = false;
  std::optional<UpdateCheckResult> _updateResult;
  std::optional<AppVersion> _installedVersion;
  // Not part of the settings: the desktop's autostart keeps it, through the host.
  std::optional<bool> _startAtLogin;
};

}  // namespace tickvale
