/*
 * Runs an installation as a coroutine: it claims the busy flag, compares the release with the
 * installed build, then calls the host and turns a refusal into an UpdateException.
 */
#include "core/update/app_updater.h"

#include <memory>
#include <utility>

#include "core/update/installed_version.h"
#include "core/update/update_exception.h"
#include "engine/channel_words.h"

namespace tickvale {
namespace {

// Clears the flag however the install ends, even after the updater itself went away.
class BusyScope {
 public:
  explicit BusyScope(std::shared_ptr<bool> busy) : _busy(std::move(busy)) { *_busy = true; }
  ~BusyScope() { *_busy = false; }
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;

 private:
  std::shared_ptr<bool> _busy;
};

}  // namespace

AppUpdater::AppUpdater(MethodChannel& channel, UpdateConfig config)
    : _channel(channel), _config(std::move(config)) {}

QCoro::Task<> AppUpdater::install(ReleasePackage release) {
  if (*_busy) throw UpdateException(QStringLiteral("busy"));
  // Made after the busy check: a refused second call would otherwise clear the flag of the first
  // when it ends.
  const BusyScope scope(_busy);

  const AppVersion installed = readInstalledVersion(_config);
  if (release.platform() != _config.platform ||
      !installed.isOlderThan(release.version(), release.build())) {
    throw UpdateException(QStringLiteral("version"));
  }

  // After this wait only the coroutine's own locals are used, as the updater may be gone when the
  // host answers.
  const MethodReply reply = co_await _channel.call(channel::kInstallUpdate);
  if (reply.isError()) throw UpdateException(reply.error().code);
  if (reply.isNotImplemented()) throw UpdateException(QStringLiteral("unavailable"));
}

}  // namespace tickvale
