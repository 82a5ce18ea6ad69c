/*
 * Puts the app's real UI into a chosen state for rendering or driving it, on a temporary database
 * with a pinned clock and a fake host. The constructor does the setup in a fixed order: link the
 * host channel, save settings, seed reminders, build the app on that store, then steer the home
 * screen or load the controls gallery instead. Host calls go from _appEnd to _hostEnd, where they
 * are recorded and answered from the staged start-at-login state. showAndWait runs the event loop
 * until a frame appears.
 */
#include "staged_window.h"

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QQmlEngine>

#include <array>
#include <nlohmann/json.hpp>
#include <string>

#include "core/i18n/app_lang.h"
#include "core/update/release_package.h"
#include "engine/app_entry.h"
#include "engine/channel_words.h"
#include "release_signer.h"
#include "ui/ui_module.h"

namespace tickvale {
namespace {

constexpr qint64 kHour = 3'600'000;

// dueOffset is in milliseconds from the staged time, negative for the past. A sample without a
// status stays as createReminder made it.
struct Sample {
  qint64 dueOffset;
  std::array<const char*, 3> text;  // ru, en, fr
  std::optional<ReminderStatus> status;
};

// The order matters: selectedSample is a position in this table, and the reminder's id is taken as
// that position plus one. With the default time of 10:00, an offset of 7 hours is due at 17:00 the
// same day and 21 hours at 07:00 the next.
const Sample kSamples[] = {
    {-2 * kHour, {"Оплатить аренду", "Pay the rent", "Payer le loyer"}, {}},
    {7 * kHour, {"Позвонить маме", "Call mum", "Appeler maman"}, {}},
    {21 * kHour, {"Купить хлеб", "Buy bread", "Acheter du pain"}, {}},
    {76 * kHour,
     {"Запись к стоматологу", "Dentist appointment", "Rendez-vous chez le dentiste"},
     {}},
    {0,
     {"Идеи подарков для Анны", "Gift ideas for Anna", "Idées de cadeaux pour Anna"},
     ReminderStatus::note},
    {-26 * kHour,
     {"Отправить отчёт", "Send the report", "Envoyer le rapport"},
     ReminderStatus::done},
    {-50 * kHour, {"Старый черновик", "Old draft", "Vieux brouillon"}, ReminderStatus::cancelled},
};

// Update checks go to a closed loopback port and fail at once.
UpdateConfig offlineUpdates() {
  UpdateConfig config = UpdateConfig::builtIn();
  config.origin = QStringLiteral("http://127.0.0.1:9");
  return config;
}

// The staged offer is signed by a key of its own and verified like a served manifest.
ReleasePackage stagedRelease() {
  const ReleaseSigner signer = ReleaseSigner::generate();
  UpdateConfig config = offlineUpdates();
  // The key pair is new on each call, so its public half has to replace the built-in key, or
  // verify would check the signature against a key that did not make it.
  config.publicKey = signer.publicKey();
  // Parentheses give 64 characters, the length of a SHA-256 in hex; braces would make a string of
  // two characters. The url below ends in the same digest.
  const std::string sha256(64, 'a');
  const nlohmann::json payload = {
      {"schema", 1},
      {"platform", config.platform.toStdString()},
      {"version", "1.4.0"},
      {"build", 140},
      {"size", 31457280},
      {"sha256", sha256},
      {"url",
       (config.origin + "/download/updates/" + config.platform).toStdString() + "/" + sha256}};
  return ReleasePackage::verify(signer.manifest(QByteArray::fromStdString(payload.dump())), config);
}

QString sampleText(const Sample& sample, AppLang lang) {
  return QString::fromUtf8(pickText(lang, sample.text[0], sample.text[1], sample.text[2]));
}

}  // namespace

StagedWindow::StagedWindow(const StageOptions& options)
    : _clock(options.now), _appEnd(kHostChannelName), _hostEnd(kHostChannelName) {
  // Linked before the app exists, so that calls it makes while starting are recorded and answered
  // too.
  _recordHostCalls(options);
  _view.engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
  _view.setResizeMode(QQuickView::SizeRootObjectToView);
  _view.resize(options.size);
  _view.setTitle(QStringLiteral("Tickvale"));

  auto store =
      ReminderDatabase::openFile(_directory.filePath(QStringLiteral("tickvale.db")), _clock);
  // Nothing staged reaches out to the network.
  AppSettingsChange settings = options.settings;
  settings.autoCheckUpdates = false;
  // An unset option counts the hint as seen; an explicit false is kept.
  settings.composerHintSeen = settings.composerHintSeen.value_or(true);
  // The merged settings, not the options, decide the language from here on: the samples, the
  // system language code and the update notes all use stored.lang.
  const AppSettings stored = store->getSettings(AppLang::en).copyWith(settings);
  store->saveSettings(stored);
  // Has to run before the store is moved into the app below.
  _seed(*store, stored.lang);

  _app = std::make_unique<TickvaleApp>(
      std::move(store), TickvaleAppState::Environment{
                            .clock = _clock,
                            .channel = _appEnd,
                            .systemLanguageCode = toString(stored.lang),
                            .systemTrayAvailable = [tray = options.systemTray] { return tray; },
                            .updateConfig = offlineUpdates()});
  if (options.page == StageOptions::Page::shell) {
    _errors = _app->showIn(_view);
    HomeScreenState& home = _app->home();
    if (options.tab == u"trash") home.toggleTrash();
    home.selectTab(options.tab);
    // Position 0 is the reminder with id 1. This relies on a new database and on _seed creating
    // the samples in table order.
    if (options.selectedSample >= 0) home.toggleSelection(options.selectedSample + 1);
    if (!options.search.isEmpty()) {
      home.toggleSearch();
      home.setSearchText(options.search);
    }
    // The text goes in before create(), which makes the reminder from it.
    home.setComposerText(options.composerText);
    if (options.create) home.create();
    if (options.draftOpen) home.openDraft();
    if (options.updateOffered) _offerUpdate(stored.lang);
    _openDialog(options);
    if (options.settingsOpen) home.settingsDialog()->open(false);
    return;
  }
  prepareUiModule();
  _app->theme().select(stored.visualStyle, stored.brightnessMode);
  // Initial properties reach only a root object created after they are set, so this comes before
  // setSource.
  _view.setInitialProperties({{QStringLiteral("theme"), QVariant::fromValue(&_app->theme())}});
  _view.setSource(QUrl(QStringLiteral("qrc:/tickvale/staging/ControlsGallery.qml")));
  _errors = _view.errors();
}

// The QML content is unloaded while the theme and state it uses are still alive. Member
// destruction alone would give the opposite order, since _app is declared after _view and so would
// go first.
StagedWindow::~StagedWindow() {
  _view.setSource({});
  _app.reset();
}

void StagedWindow::_recordHostCalls(const StageOptions& options) {
  _startAtLogin = options.startAtLogin;
  _startAtLoginWritable = options.startAtLoginWritable;
  MethodChannel::link(_appEnd, _hostEnd);
  _hostEnd.setMethodCallHandler([this](const MethodCall& call, const MethodResult& result) {
    // Recorded before the reply, so calls the host refuses are kept as well.
    _hostCalls.push_back({call.method, call.arguments});
    result.reply(_hostReply(call));
  });
}

// An empty _startAtLogin makes both start-at-login calls "not implemented". Otherwise a get
// returns the current value, and a set either fails and leaves it alone or stores the new one for
// the next get: after a set to true, get answers true. Other methods succeed without a value,
// apart from the notification permission, which is granted.
MethodReply StagedWindow::_hostReply(const MethodCall& call) {
  if (call.method == channel::kRequestNotificationPermission) return MethodReply::success(true);
  if (call.method == channel::kGetStartAtLogin || call.method == channel::kSetStartAtLogin) {
    if (!_startAtLogin) return MethodReply::notImplemented();
    if (call.method == channel::kGetStartAtLogin) return MethodReply::success(*_startAtLogin);
    if (!_startAtLoginWritable) {
      return MethodReply::failure(QStringLiteral("FS_ERROR"), QStringLiteral("read-only"));
    }
    _startAtLogin = call.arguments.boolAt("enabled");
    return MethodReply::success(true);
  }
  return MethodReply::success();
}

// Returns copies in call order, so the result stays valid after forgetHostCalls.
std::vector<StagedWindow::HostCall> StagedWindow::hostCallsNamed(const QString& method) const {
  std::vector<HostCall> calls;
  for (const HostCall& call : _hostCalls) {
    if (call.method == method) calls.push_back(call);
  }
  return calls;
}

// Due times count from the pinned clock, so each run gives the same ones. By default the finished
// report is due at 08:00 the day before. A status is set in a second step, once the reminder has
// an id.
void StagedWindow::_seed(ReminderDatabase& store, AppLang lang) {
  for (const Sample& sample : kSamples) {
    const Reminder reminder =
        store.createReminder(_clock.nowMs() + sample.dueOffset, sampleText(sample, lang));
    if (sample.status) store.setStatus(reminder.id, *sample.status);
  }
}

// Writes the offer straight into the app's state without an update check, so it appears although
// automatic checks are off and the origin does not answer.
void StagedWindow::_offerUpdate(AppLang lang) {
  const QString notes = pickText(
      lang, QStringLiteral("Быстрее запуск, исправлены повторы уведомлений и тёмная тема."),
      QStringLiteral("Faster start-up, fixed notification repeats and the dark theme."),
      QStringLiteral("Démarrage plus rapide, rappels répétés et thème sombre corrigés."));
  _app->state()->setUpdateFound(UpdateInfo(stagedRelease(), QStringLiteral("1.3.2"), notes));
}

// A name other than "rename" opens the custom time dialog. The card is the selected sample, so
// position 1 gives id 2, or else the first active reminder, which means at least one must be
// active. Both dialogs take their text through reschedule(), after the action has run.
void StagedWindow::_openDialog(const StageOptions& options) {
  if (options.dialog.isEmpty()) return;
  HomeScreenState& home = _app->home();
  const qint64 id = options.selectedSample >= 0 ? options.selectedSample + 1
                                                : _app->state()->activeReminders().front().id;
  home.runCardAction(
      options.dialog == u"rename" ? CardButton::Action::Rename : CardButton::Action::CustomTime,
      id);
  home.reschedule()->setText(options.dialogText);
}

// Processes events in passes of up to 20 ms and gives up after five seconds. False means that no
// frame was swapped in that time.
bool StagedWindow::showAndWait() {
  bool drawn = false;
  const auto connection =
      QObject::connect(&_view, &QQuickWindow::frameSwapped, [&drawn] { drawn = true; });
  _view.show();
  QDeadlineTimer deadline(5000);
  while (!drawn && !deadline.hasExpired())
    QGuiApplication::processEvents(QEventLoop::AllEvents, 20);
  // The slot writes to the local variable drawn, so it must be disconnected before this function
  // returns.
  QObject::disconnect(connection);
  return drawn;
}

}  // namespace tickvale
