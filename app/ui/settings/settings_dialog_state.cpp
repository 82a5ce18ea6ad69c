/*
 * Backs the settings dialog with a draft copied from the controller's settings at each opening. A
 * choice goes through _change, which alters the draft, saves it and signals QML; typing goes to
 * two separate strings that a timer saves later, and draftSettings joins both into what is stored.
 * Slow work (sync, update check, start at login) runs in detached coroutines that remember the
 * session number and drop their result when the dialog has since closed or reopened. The drop-down
 * rows are addressed by name and index, so labels, index and choice must read the same value lists
 * in the same order.
 */
#include "ui/settings/settings_dialog_state.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPointer>

#include "core/feedback/ui_feedback.h"
#include "core/i18n/app_strings.h"
#include "core/scheduler/nag_timings.h"
#include "core/sync/sync_service.h"
#include "engine/detached_task.h"
#include "ui/home/home_texts.h"
#include "ui/home/sync_button_look.h"
#include "ui/settings/settings_texts.h"
#include "ui/theme/bundled_fonts.h"
#include "ui/theme/tickvale_palette.h"

namespace tickvale {
namespace {

constexpr int kMorningHours[] = {6, 7, 8, 9, 10, 11};
constexpr int kEveningHours[] = {17, 18, 19, 20, 21, 22};
constexpr int kNoTimeMinutes[] = {5, 10, 15, 30, 60};

// Pads the hour to two digits: 7 becomes "07:00".
QString hourLabel(int hour) { return QStringLiteral("%1:00").arg(hour, 2, 10, QLatin1Char('0')); }

// A drop-down's index of value among values; the first when it is none of them.
template <typename Values, typename Value>
int indexIn(const Values& values, const Value& value) {
  // A stored value outside the list, such as 45 among the no-time minutes, shows as entry 0 but
  // stays in the draft until the user picks something in that row.
  const auto at = std::find(std::begin(values), std::end(values), value);
  return at == std::end(values) ? 0 : static_cast<int>(at - std::begin(values));
}

template <typename Values>
auto valueAt(const Values& values, int index) {
  // An index out of range lands on the nearest end: with the five no-time values last is 4, so 9
  // gives 60 and -1 gives 5. The list must not be empty, as std::clamp needs its lower bound not
  // above its upper one.
  const int last = static_cast<int>(std::size(values)) - 1;
  return values[std::clamp(index, 0, last)];
}

QString followUpsLabel(FollowUps followUps, AppLang lang) {
  if (followUps == FollowUps::standard) {
    // The switch's hint above spells its timings out.
    return pickText(lang, QStringLiteral("Стандартно"), QStringLiteral("Standard"),
                    QStringLiteral("Standard"));
  }
  return pickText(lang, QStringLiteral("Каждые %1 мин"), QStringLiteral("Every %1 min"),
                  QStringLiteral("Toutes les %1 min"))
      .arg(NagTimings::of(followUps).laterEveryMinutes());
}

// The release and the callback are taken by value because a coroutine keeps such parameters in its
// own frame, so a later check that replaces _updateResult does not disturb a running install. The
// controller is only referenced and has to outlive the task.
QCoro::Task<> installRelease(TickvaleAppState& controller, ReleasePackage release,
                             UpdateButtonState::Progress onProgress) {
  QCoro::Task<> installation = controller._installUpdate(std::move(release), std::move(onProgress));
  co_await std::move(installation);
}

}  // namespace

SettingsDialogState::SettingsDialogState(TickvaleAppState& controller, const Clock& clock,
                                         QObject* parent)
    : QObject(parent),
      _controller(controller),
      _clock(clock),
      _updateButton(controller, [this](UpdateButtonState::Progress onProgress) -> QCoro::Task<> {
        // The choices made so far are kept before the app restarts into the new version.
        _saveNow();
        // Read when the button is used, not when it is built, so it installs the release of the
        // latest check. With no release on offer it hands back a task that is already finished.
        if (!_updateResult || !_updateResult->info()) return []() -> QCoro::Task<> { co_return; }();
        return installRelease(_controller, _updateResult->info()->release(), std::move(onProgress));
      }) {
  // Single shot and restarted by each edit: keystrokes at 0, 200 and 400 ms lead to one save, at
  // 750 ms.
  _saveTimer.setSingleShot(true);
  _saveTimer.setInterval(kSaveDelay);
  connect(&_saveTimer, &QTimer::timeout, this, [this] {
    // close() stops the timer and saves by itself, so a timeout has work to do only while the
    // dialog is open.
    if (_shown) _saveNow();
  });
}

QVariantMap SettingsDialogState::texts() const {
  // Uses the draft's language rather than the stored one, so the texts change with the choice and
  // need not wait for the detached save.
  return settingsTexts(_draft.lang, _controller.systemTrayAvailable(), _draft.followUps,
                       _controller.quickAddShortcut());
}

QString SettingsDialogState::lang() const { return toString(_draft.lang); }

QString SettingsDialogState::brightness() const { return toString(_draft.brightnessMode); }

QString SettingsDialogState::visualStyle() const { return toString(_draft.visualStyle); }

QVariantList SettingsDialogState::languageChoices() const {
  // Each language is named in itself, so these labels stay the same whichever language the dialog
  // is in.
  return {QVariantMap{{"value", "ru"},
                      {"label", QStringLiteral("Русский")},
                      {"trailingEmoji", QStringLiteral("🇷🇺")}},
          QVariantMap{{"value", "en"},
                      {"label", QStringLiteral("English")},
                      {"trailingEmoji", QStringLiteral("🇬🇧")}},
          QVariantMap{{"value", "fr"},
                      {"label", QStringLiteral("Français")},
                      {"trailingEmoji", QStringLiteral("🇫🇷")}}};
}

QVariantList SettingsDialogState::brightnessChoices() const {
  const HomeTexts texts = HomeTexts::of(_draft.lang);
  QVariantList choices;
  for (const AppBrightnessMode mode : kAppBrightnessModes) {
    choices.append(QVariantMap{{"value", toString(mode)},
                               {"label", texts.brightnessLabel(mode)},
                               {"leadingEmoji", texts.brightnessEmoji(mode)}});
  }
  return choices;
}

QVariantList SettingsDialogState::styleChoices() const {
  const HomeTexts texts = HomeTexts::of(_draft.lang);
  QVariantList choices;
  for (const AppVisualStyle style : kAppVisualStyles) {
    // The accent comes from the light palette whatever brightness the draft holds, so a card keeps
    // its colour when the brightness changes.
    const TickvalePalette palette = TickvalePalette::forStyle(style, Brightness::light);
    choices.append(QVariantMap{{"value", toString(style)},
                               {"leadingEmoji", texts.styleEmoji(style)},
                               {"label", texts.styleLabel(style)},
                               {"fontFamily", BundledFonts::forStyleLabel(style)},
                               {"accent", palette.accent}});
  }
  return choices;
}

void SettingsDialogState::setUrl(const QString& url) {
  if (url == _url) return;
  _url = url;
  _textEdited();
}

void SettingsDialogState::setKey(const QString& key) {
  if (key == _key) return;
  _key = key;
  _textEdited();
}

bool SettingsDialogState::canSyncNow() const {
  // Measures the trimmed key, the form in which draftSettings passes it on, so spaces around it do
  // not count towards the minimum length.
  return !_syncing && _key.trimmed().size() >= AppSettings::kMinSyncKeyLength;
}

QString SettingsDialogState::syncStatusText() const {
  // The outcome of a sync started in this dialog takes precedence over the controller's snapshot,
  // until the next sync or the next opening clears it.
  if (_syncMessage) return *_syncMessage;
  const SyncSnapshot& snapshot = _controller.syncSnapshot();
  if (snapshot.phase == SyncPhase::error) return _syncErrorText(snapshot.error);
  return SyncButtonLook::of(snapshot, _draft.lang, _clock.nowLocal()).toolTip;
}

QString SettingsDialogState::syncStatusIcon() const {
  // Follows the same precedence as syncStatusText, so icon and text describe the same sync.
  if (_syncMessage) return _syncMessageOk ? QStringLiteral("check") : QStringLiteral("error");
  switch (_controller.syncSnapshot().phase) {
    case SyncPhase::synced:
      return QStringLiteral("check");
    case SyncPhase::error:
      return QStringLiteral("error");
    case SyncPhase::syncing:
    case SyncPhase::disabled:
      break;
  }
  return {};
}

bool SettingsDialogState::syncStatusErrorTone() const {
  return _controller.syncSnapshot().phase == SyncPhase::error;
}

QString SettingsDialogState::versionText() const {
  // Without a known version only the name is shown, with no empty "v ()" after it.
  if (!_installedVersion) return QStringLiteral("Tickvale");
  return QStringLiteral("Tickvale v%1 (%2)")
      .arg(_installedVersion->version())
      .arg(_installedVersion->build());
}

QString SettingsDialogState::updateResult() const {
  if (!_updateResult) return {};
  switch (_updateResult->status()) {
    case UpdateStatus::upToDate:
      return QStringLiteral("latest");
    case UpdateStatus::updateAvailable:
      // An available update without its details has nothing to show or install, so it falls
      // through to "failed". Hence "available" guarantees that _updateResult and its info are both
      // set.
      if (_updateResult->info()) return QStringLiteral("available");
      break;
    case UpdateStatus::error:
      break;
  }
  return QStringLiteral("failed");
}

QString SettingsDialogState::updateHeading() const {
  // Past this test the result and its info exist, which the dereferences below depend on;
  // updateNotes relies on the same guarantee.
  if (updateResult() != u"available") return {};
  return AppStrings::of(_draft.lang)
      .updateAvailableVersion(_updateResult->info()->release().version());
}

QString SettingsDialogState::updateNotes() const {
  if (updateResult() != u"available") return {};
  return _updateResult->info()->notes().value_or(QString()).trimmed();
}

// The hint flag is read afresh from the controller: the draft dates from the opening, and saving
// its copy would undo a change made since. A blank address becomes the default server, while the
// field itself stays as typed.
AppSettings SettingsDialogState::draftSettings() const {
  const QString url = _url.trimmed();
  return _draft.copyWith({.composerHintSeen = _controller.settings().composerHintSeen,
                          .syncServerUrl = url.isEmpty() ? QString(kDefaultSyncServerUrl) : url,
                          .syncKey = _key.trimmed()});
}

void SettingsDialogState::open(bool checkUpdates) {
  if (_shown) {
    // Already open: it comes forward as it is, with what is being typed.
    emit raiseRequested();
    if (checkUpdates) checkForUpdates();
    return;
  }
  // Must precede the coroutines started below, since they store this number and compare it when
  // they resume.
  ++_session;
  _draft = _controller.settings();
  _url = _draft.syncServerUrl;
  _key = _draft.syncKey;
  // Every opening starts with the key hidden and without leftovers from the one before; a sync or
  // check cut off by closing has left its busy flag set, and these resets clear it.
  _obscureKey = true;
  _keyCopied = false;
  _syncing = false;
  _syncMessage.reset();
  _checkingUpdates = false;
  // An update the controller already knows of is offered right away, without a new check.
  const std::optional<UpdateInfo>& offered = _controller.updateInfo();
  _setUpdateResult(offered ? std::optional(UpdateCheckResult::updateAvailable(*offered))
                           : std::nullopt);
  _installedVersion = _controller.installedVersion();
  // Empty until the host answers, which keeps the row hidden rather than showing a guessed state.
  _startAtLogin.reset();
  runDetached(_readStartAtLogin(), QStringLiteral("Reading start at login"));
  _shown = true;
  emit draftChanged();
  emit fieldsChanged();
  emit changed();
  emit shownChanged();
  if (checkUpdates) {
    // After the dialog has been drawn, if it is still the same opening.
    QTimer::singleShot(0, this, [this, session = _session] {
      if (_shown && session == _session) checkForUpdates();
    });
  }
}

void SettingsDialogState::close() {
  // Makes a second call harmless: closed() is emitted once for each opening.
  if (!_shown) return;
  // An active timer means typed text is still unsaved. It is saved now, before the dialog counts
  // as closed.
  if (_saveTimer.isActive()) {
    _saveTimer.stop();
    _saveNow();
  }
  _shown = false;
  // Invalidates whatever is still awaiting an answer, even if the dialog is reopened before the
  // answer comes.
  ++_session;
  emit shownChanged();
  emit closed();
}

void SettingsDialogState::chooseLanguage(const QString& value) {
  for (const AppLang lang : kAppLangs) {
    // Values are matched by name; one that matches no language changes and saves nothing.
    // Brightness and style work the same way.
    if (toString(lang) == value) _change({.lang = lang});
  }
}

void SettingsDialogState::chooseBrightness(const QString& value) {
  for (const AppBrightnessMode mode : kAppBrightnessModes) {
    if (toString(mode) == value) _change({.brightnessMode = mode});
  }
}

void SettingsDialogState::chooseStyle(const QString& value) {
  for (const AppVisualStyle style : kAppVisualStyles) {
    if (toString(style) == value) _change({.visualStyle = style});
  }
}

void SettingsDialogState::setSyncEnabled(bool enabled) {
  // The key is filled in before _change, so the same save stores both the switch and the key. An
  // existing key is kept.
  if (enabled && _key.trimmed().isEmpty()) _key = SyncService::generateSyncKey();
  _change({.syncEnabled = enabled});
}

void SettingsDialogState::toggleObscureKey() {
  _obscureKey = !_obscureKey;
  emit fieldsChanged();
}

void SettingsDialogState::generateKey() {
  // Replaces any key without asking; the question belongs to the caller, through
  // generateNeedsConfirmation. The copied mark is cleared because it referred to the old key.
  _key = SyncService::generateSyncKey();
  _keyCopied = false;
  _change({.syncEnabled = true});
}

void SettingsDialogState::copyKey() {
  // Copies the trimmed key, as it would be saved. An empty one leaves the clipboard alone.
  const QString key = _key.trimmed();
  if (key.isEmpty()) return;
  QGuiApplication::clipboard()->setText(key);
  _keyCopied = true;
  emit fieldsChanged();
}

void SettingsDialogState::syncNow() {
  if (_syncing) return;
  runDetached(_runSyncNow(), QStringLiteral("Sync now"));
}

void SettingsDialogState::setStartAtLogin(bool on) {
  // Ignored until the host has answered, and when nothing would change. The second test also means
  // the previous value was !on, which _writeStartAtLogin uses to go back after a failure.
  if (!_startAtLogin || *_startAtLogin == on) return;
  _startAtLogin = on;
  emit changed();
  runDetached(_writeStartAtLogin(on), QStringLiteral("Start at login"));
}

QCoro::Task<> SettingsDialogState::_readStartAtLogin() {
  const QPointer<SettingsDialogState> self(this);
  const int session = _session;
  QCoro::Task<std::optional<bool>> asking = _controller.startAtLogin();
  const std::optional<bool> enabled = co_await std::move(asking);
  // The pointer is tested first because the dialog may have been destroyed during the wait, and
  // _session is a member of it. _shown is not tested, as open() starts this read before setting
  // it.
  if (!self || session != _session) co_return;
  _startAtLogin = enabled;
  emit changed();
}

QCoro::Task<> SettingsDialogState::_writeStartAtLogin(bool on) {
  const QPointer<SettingsDialogState> self(this);
  const int session = _session;
  QCoro::Task<bool> writing = _controller.setStartAtLogin(on);
  const bool written = co_await std::move(writing);
  if (!self || written || session != _session) co_return;
  // The switch goes back to what the desktop will really do.
  _startAtLogin = !on;
  emit changed();
}

void SettingsDialogState::checkForUpdates() {
  if (_checkingUpdates) return;
  runDetached(_runUpdateCheck(), QStringLiteral("Update check"));
}

void SettingsDialogState::exportCalendar() {
  runDetached(_controller._exportCalendarFile(), QStringLiteral("Exporting a calendar file"));
}

void SettingsDialogState::importCalendar() {
  runDetached(_controller._importCalendarFile(), QStringLiteral("Importing a calendar file"));
}

QVariantMap SettingsDialogState::rows() const {
  QVariantMap rows;
  // Each name here must also be handled in rowChoices, rowIndex and chooseRow; an unknown one
  // yields no labels and index 0, and choosing in it does nothing.
  for (const QString& row :
       {QStringLiteral("menuBar"), QStringLiteral("morning"), QStringLiteral("evening"),
        QStringLiteral("noTime"), QStringLiteral("followUps")}) {
    rows.insert(row, QVariantMap{{QStringLiteral("choices"), rowChoices(row)},
                                 {QStringLiteral("index"), rowIndex(row)}});
  }
  return rows;
}

QStringList SettingsDialogState::rowChoices(const QString& row) const {
  QStringList labels;
  if (row == u"menuBar") {
    // Labels are built in the order of the value list, because the index QML sends back picks from
    // that same list.
    for (const MenuBarDisplay display : kMenuBarDisplays) {
      labels.append(
          pickText(_draft.lang,
                   display == MenuBarDisplay::bell ? QStringLiteral("Только колокольчик")
                   : display == MenuBarDisplay::count ? QStringLiteral("Только количество")
                                                      : QStringLiteral("Колокольчик и количество"),
                   display == MenuBarDisplay::bell    ? QStringLiteral("Bell only")
                   : display == MenuBarDisplay::count ? QStringLiteral("Count only")
                                                      : QStringLiteral("Bell and count"),
                   display == MenuBarDisplay::bell    ? QStringLiteral("Cloche seule")
                   : display == MenuBarDisplay::count ? QStringLiteral("Nombre seul")
                                                      : QStringLiteral("Cloche et nombre")));
    }
  } else if (row == u"morning") {
    for (const int hour : kMorningHours) labels.append(hourLabel(hour));
  } else if (row == u"evening") {
    for (const int hour : kEveningHours) labels.append(hourLabel(hour));
  } else if (row == u"noTime") {
    // English and French share the same abbreviation, so only Russian needs its own.
    const QString unit =
        _draft.lang == AppLang::ru ? QStringLiteral(" мин") : QStringLiteral(" min");
    for (const int minutes : kNoTimeMinutes) labels.append(QString::number(minutes) + unit);
  } else if (row == u"followUps") {
    for (const FollowUps followUps : kFollowUps)
      labels.append(followUpsLabel(followUps, _draft.lang));
  }
  return labels;
}

int SettingsDialogState::rowIndex(const QString& row) const {
  if (row == u"menuBar") return indexIn(kMenuBarDisplays, _draft.menuBarDisplay);
  if (row == u"followUps") return indexIn(kFollowUps, _draft.followUps);
  if (row == u"morning") return indexIn(kMorningHours, _draft.defaultMorningHour);
  if (row == u"evening") return indexIn(kEveningHours, _draft.eveningHour);
  if (row == u"noTime") return indexIn(kNoTimeMinutes, _draft.defaultNoTimeMinutes);
  return 0;
}

void SettingsDialogState::chooseRow(const QString& row, int index) {
  if (row == u"menuBar") {
    _change({.menuBarDisplay = valueAt(kMenuBarDisplays, index)});
  } else if (row == u"morning") {
    _change({.defaultMorningHour = valueAt(kMorningHours, index)});
  } else if (row == u"evening") {
    _change({.eveningHour = valueAt(kEveningHours, index)});
  } else if (row == u"noTime") {
    _change({.defaultNoTimeMinutes = valueAt(kNoTimeMinutes, index)});
  } else if (row == u"followUps") {
    _change({.followUps = valueAt(kFollowUps, index)});
  }
}

void SettingsDialogState::setPersistentNags(bool on) { _change({.persistentNags = on}); }

void SettingsDialogState::setKeepOnScreen(bool on) { _change({.keepOnScreen = on}); }

void SettingsDialogState::setSoundEnabled(bool on) { _change({.soundEnabled = on}); }

void SettingsDialogState::setUiSoundsEnabled(bool on) {
  _change({.uiSoundsEnabled = on});
  // Switching off stays silent. For the sample the sounds are enabled here directly, as the
  // detached save may not have taken effect yet.
  if (!on) return;
  // A sample of what was just switched on.
  UiFeedback::setEnabled(true);
  UiFeedback::completed();
}

void SettingsDialogState::setAutoCheckUpdates(bool on) { _change({.autoCheckUpdates = on}); }

void SettingsDialogState::quit() { runDetached(_controller.quit(), QStringLiteral("Quitting")); }

void SettingsDialogState::_change(const AppSettingsChange& change) {
  _draft = _draft.copyWith(change);
  // Saves the whole of draftSettings, so text still waiting for the timer goes along with any
  // choice.
  _saveNow();
  emit draftChanged();
  // Generating or switching sync on may have filled the key; the status speaks the language.
  emit fieldsChanged();
  emit changed();
}

void SettingsDialogState::_saveNow() {
  // The settings are put together before the task starts, so later edits do not alter a save under
  // way.
  runDetached(_controller._updateSettings(draftSettings()), QStringLiteral("Saving the settings"));
}

void SettingsDialogState::_textEdited() {
  _saveTimer.start();
  emit fieldsChanged();
}

QString SettingsDialogState::_syncErrorText(const std::optional<QString>& error) const {
  // An absent error never equals "unlinked"; it ends up below as "offline".
  if (error == u"unlinked") {
    return pickText(
        _draft.lang,
        QStringLiteral("Ключ не привязан к Telegram. Откройте бота и отправьте /sync <ключ>."),
        QStringLiteral("The key is not linked to Telegram. Open the bot and send /sync <key>."),
        QStringLiteral(
            "La clé n’est pas associée à Telegram. Ouvrez le bot et envoyez /sync <clé>."));
  }
  return AppStrings::of(_draft.lang).syncStatusError(error.value_or(QStringLiteral("offline")));
}

QCoro::Task<> SettingsDialogState::_runSyncNow() {
  QPointer<SettingsDialogState> self(this);
  const int session = _session;
  _syncing = true;
  // Drops the previous outcome so that the status line follows the controller's snapshot during
  // the sync.
  _syncMessage.reset();
  emit changed();
  emit fieldsChanged();
  // Syncs with the fields as they stand, including text the timer has not saved yet.
  QCoro::Task<bool> sync = _controller._syncDraftAndSave(draftSettings());
  const bool ok = co_await std::move(sync);
  if (!self || !_shown || session != _session) co_return;
  _syncing = false;
  _syncMessageOk = ok;
  _syncMessage = ok ? AppStrings::of(_draft.lang)
                          .syncStatusOk(_clock.nowLocal().toString(QStringLiteral("HH:mm")))
                    : _syncErrorText(_controller.syncSnapshot().error);
  emit changed();
  // Needed besides changed(), because canSyncNow depends on _syncing but is announced by
  // fieldsChanged().
  emit fieldsChanged();
}

void SettingsDialogState::_setUpdateResult(std::optional<UpdateCheckResult> result) {
  _updateResult = std::move(result);
  const bool offered = _updateResult && _updateResult->info();
  // The button is given the release's key, or nothing, each time the result changes, so it never
  // keeps an offer from an earlier result.
  _updateButton.offer(offered ? std::optional(_updateResult->info()->key()) : std::nullopt);
}

QCoro::Task<> SettingsDialogState::_runUpdateCheck() {
  QPointer<SettingsDialogState> self(this);
  const int session = _session;
  _checkingUpdates = true;
  emit changed();
  QCoro::Task<UpdateCheckResult> check = _controller.checkForUpdates(_draft.lang);
  UpdateCheckResult result = co_await std::move(check);
  if (!self || !_shown || session != _session) co_return;
  _checkingUpdates = false;
  // Passed as a copy, since result is read again just below.
  _setUpdateResult(result);
  // Shares the finding with the rest of the app; any outcome other than an available update, a
  // failed check included, passes on nothing.
  _controller.setUpdateFound(result.status() == UpdateStatus::updateAvailable ? result.info()
                                                                              : std::nullopt);
  emit changed();
}

}  // namespace tickvale
