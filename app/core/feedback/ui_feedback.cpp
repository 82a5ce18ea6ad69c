#include "core/feedback/ui_feedback.h"

#include <QDir>
#include <QObject>
#include <QPointer>
#include <QtDebug>

#include <map>
#include <memory>
#include <stdexcept>

#include "core/feedback/sound_file_extractor.h"
#include "engine/channel_words.h"
#include "engine/detached_task.h"

namespace tickvale {
namespace {

QString defaultTemporaryDirectory() {
  // The per-user runtime directory is this platform's private temporary place; the shared
  // temporary directory is only the fallback.
  const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
  return runtime.isEmpty() ? QDir::tempPath() : runtime;
}

struct RunState {
  bool enabled = false;
  QPointer<MethodChannel> channel;
  const Clock* clock = &systemClock();
  QString temporaryDirectory = defaultTemporaryDirectory();
  // When the last sound was started; the epoch at first.
  qint64 lastPlayedMs = 0;
  // Each sound's extracted copy, or none when its extraction failed; decided once per run.
  std::map<UiSound, std::optional<QString>> paths;
  // Receives the deferred starts of sounds; replacing it drops those not yet run.
  std::unique_ptr<QObject> starts = std::make_unique<QObject>();
};

RunState& run() {
  static RunState state;
  return state;
}

void debugLog(const QString& line) { qDebug().noquote() << line; }

Value playArguments(const QString& path) { return Value::Map{{QStringLiteral("path"), path}}; }

QString describeFailure(const MethodReply& reply) {
  if (reply.isNotImplemented()) return QStringLiteral("the host does not implement playUiSound");
  return reply.error().code + QStringLiteral(": ") + reply.error().message;
}

}  // namespace

bool UiFeedback::enabled() { return run().enabled; }

void UiFeedback::setEnabled(bool enabled) { run().enabled = enabled; }

void UiFeedback::setChannel(MethodChannel* channel) { run().channel = channel; }

void UiFeedback::setClock(const Clock& clock) { run().clock = &clock; }

void UiFeedback::setTemporaryDirectory(const QString& directory) {
  run().temporaryDirectory = directory;
}

void UiFeedback::resetRun() { run() = RunState{}; }

void UiFeedback::play(UiSound sound) {
  RunState& state = run();
  if (!state.enabled) return;
  const qint64 now = state.clock->nowMs();
  const qint64 sinceLast = now - state.lastPlayedMs;
  // A clock set back would otherwise keep every sound silent until it caught up again.
  if (sinceLast >= 0 && sinceLast < kMinIntervalMs) return;
  state.lastPlayedMs = now;
  // Extraction touches the disk; starting it from the event loop keeps it out of the action
  // that asked for the sound.
  QMetaObject::invokeMethod(
      state.starts.get(), [sound] { runDetached(_play(sound), QStringLiteral("Playing a sound")); },
      Qt::QueuedConnection);
}

QCoro::Task<> UiFeedback::_play(UiSound sound) {
  const std::optional<QString> path = _pathOf(sound);
  if (!path) co_return;
  const QPointer<MethodChannel> channel = run().channel;
  if (!channel) {
    debugLog(QString::fromLatin1("UiFeedback: no channel to the host"));
    co_return;
  }
  // (No QStringLiteral in coroutine bodies: GCC 12 rejects its static array there.)
  const MethodReply reply =
      co_await channel->call(tickvale::channel::kPlayUiSound, playArguments(*path));
  if (!reply.isSuccess()) debugLog(QString::fromLatin1("UiFeedback: ") + describeFailure(reply));
}

std::optional<QString> UiFeedback::_pathOf(UiSound sound) {
  auto& paths = run().paths;
  auto known = paths.find(sound);
  if (known == paths.end()) known = paths.emplace(sound, _extract(sound)).first;
  return known->second;
}

std::optional<QString> UiFeedback::_extract(UiSound sound) {
  try {
    const SoundFileExtractor extractor(
        QDir(run().temporaryDirectory).filePath(QStringLiteral("tickvale-sfx")));
    return extractor.extract(assetPath(sound), fileName(sound));
  } catch (const std::runtime_error& error) {
    debugLog(QStringLiteral("UiFeedback extract failed: ") + QString::fromUtf8(error.what()));
    return std::nullopt;
  }
}

}  // namespace tickvale
