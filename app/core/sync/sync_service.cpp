/*
 * Runs sync cycles from two timers and from direct calls, which meet in syncNow(). A cycle keeps
 * its own copy of the settings, builds an upload from the store, posts it, applies the reply to
 * the store and publishes a snapshot. _busy admits one cycle at a time, and _runAgain folds
 * requests made meanwhile into one follow-up. After the co_await the object may be gone, disposed
 * or set to another account, so these cases are checked before the reply is used.
 */
#include "core/sync/sync_service.h"

#include <array>
#include <cstddef>
#include <exception>
#include <set>
#include <vector>

#include "core/database/secure_random.h"
#include "core/sync/sync_failure.h"
#include "core/sync/sync_reply.h"
#include "engine/detached_task.h"

namespace tickvale {
namespace {

constexpr std::size_t kSyncKeyRandomBytes = 24;

bool isSuccessStatus(int status) { return status >= 200 && status <= 299; }

QByteArray authorizationFor(const AppSettings& settings) {
  return "Bearer " + settings.syncKey.trimmed().toUtf8();
}

}  // namespace

// The timers are only set up here; start() and schedulePush() set them going.
SyncService::SyncService(ReminderDatabase& store, SettingsSource settings,
                         RemoteMergedCallback onRemoteMerged, StatusCallback onStatus,
                         const Clock& clock, SyncTimers timers, SyncLimits limits)
    : _store(store),
      _settings(std::move(settings)),
      _onRemoteMerged(std::move(onRemoteMerged)),
      _onStatus(std::move(onStatus)),
      _clock(clock),
      _limits(limits),
      _network(new QNetworkAccessManager(this)) {
  _periodicTimer.setInterval(timers.period);
  connect(&_periodicTimer, &QTimer::timeout, this, [this] {
    if (_settings().syncConfigured()) _startCycle();
  });
  _pushTimer.setSingleShot(true);
  // A coarse timer may fire up to 5 % early; the push waits the whole delay after a change.
  _pushTimer.setTimerType(Qt::PreciseTimer);
  _pushTimer.setInterval(timers.pushDelay);
  connect(&_pushTimer, &QTimer::timeout, this, &SyncService::_startCycle);
}

SyncService::~SyncService() { dispose(); }

void SyncService::start() {
  if (_disposed) return;
  _periodicTimer.stop();
  if (_settings().syncConfigured()) {
    _startCycle();
  } else {
    _publish(SyncSnapshot{});
  }
  // Runs even when sync is not configured, since the tick checks the settings itself and so picks
  // up a later configuration.
  _periodicTimer.start();
}

void SyncService::schedulePush() {
  if (_disposed || !_settings().syncConfigured()) return;
  // Starting a running timer restarts it, so calls 100 ms apart with a delay of 250 ms give one
  // cycle, 250 ms after the last call.
  _pushTimer.start();
}

QCoro::Task<bool> SyncService::syncNow() {
  if (_disposed) co_return false;
  const AppSettings settings = _settings();
  if (!settings.syncConfigured()) {
    _publish(SyncSnapshot{});
    co_return false;
  }
  if (_busy) {
    _runAgain = true;
    co_return false;
  }
  // Set before publishing, so a status callback that calls syncNow() asks for another cycle and
  // does not start one inside this one.
  _busy = true;
  _publish(SyncSnapshot{.phase = SyncPhase::syncing, .lastSyncAt = _snapshot.lastSyncAt});

  const QPointer<SyncService> alive(this);
  std::optional<QString> error;
  try {
    const Upload upload = _prepareUpload(settings);
    if (!SyncRequest::keepsKeyPrivate(upload.request.endpoint)) {
      throw SyncFailure(SyncFailure::kInsecureAddress);
    }
    const SyncHttpReply reply =
        co_await SyncExchange::post(*_network, upload.request.endpoint, authorizationFor(settings),
                                    upload.request.body, _limits);
    // The pointer is tested first, because _disposed is a member and cannot be read once the
    // object is gone.
    if (!alive || _disposed) co_return false;
    if (_droppedAsStale(settings)) co_return false;
    _applyReply(upload, reply);
  } catch (const std::exception& failure) {
    // Every failure of a cycle, the store's included, ends as the published error text.
    if (!alive || _disposed || _droppedAsStale(settings)) co_return false;
    error = SyncFailure::errorText(failure);
  }
  _endCycle(error);
  co_return !error;
}

// Addresses and keys are compared trimmed, as they are when sent, so an added space does not drop
// a cycle.
bool SyncService::_droppedAsStale(const AppSettings& cycleSettings) {
  const AppSettings current = _settings();
  if (current.syncConfigured() &&
      current.syncServerUrl.trimmed() == cycleSettings.syncServerUrl.trimmed() &&
      current.syncKey.trimmed() == cycleSettings.syncKey.trimmed()) {
    return false;
  }
  // The reply belongs to an account or server no longer chosen: storing its acknowledgements,
  // cursor or items would corrupt the state of the current one.
  _busy = false;
  // Both flags are cleared before _startCycle(), as syncNow() would otherwise only set _runAgain;
  // the new cycle also serves a request that was waiting.
  _runAgain = false;
  if (current.syncConfigured()) {
    _startCycle();
  } else {
    _publish(SyncSnapshot{});
  }
  return true;
}

void SyncService::dispose() {
  if (_disposed) return;
  _disposed = true;
  _periodicTimer.stop();
  _pushTimer.stop();
  // Deleting the client deletes its replies, which ends an exchange under way.
  delete _network;
}

QString SyncService::generateSyncKey() {
  std::array<std::byte, kSyncKeyRandomBytes> random{};
  fillSecureRandom(random);
  const QByteArray bytes(reinterpret_cast<const char*>(random.data()), random.size());
  return QStringLiteral("tkv_") +
         QString::fromLatin1(
             bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

void SyncService::_startCycle() { runDetached(syncNow(), QStringLiteral("Sync cycle")); }

SyncService::Upload SyncService::_prepareUpload(const AppSettings& settings) {
  Upload upload;
  std::vector<RemoteReminderDto> changes;
  for (const Reminder& reminder : _store.listDirtyReminders()) {
    // A row without a sync id cannot be named to the server; it is neither sent nor acknowledged.
    if (reminder.syncId.isEmpty()) continue;
    // Remembers which version went out under each id, so an acknowledgement is credited to that
    // version and not to an edit made during the exchange.
    upload.sentVersions.emplace(reminder.syncId, reminder.updatedAt);
    changes.push_back(RemoteReminderDto::fromReminder(reminder));
  }
  upload.cursor = _store.getSyncCursor();
  upload.request = SyncRequest{.endpoint = SyncRequest::endpointFor(settings.syncServerUrl),
                               .body = SyncRequest::encodeBody(upload.cursor, changes)};
  return upload;
}

// Checks the status and parses the body before the first store write, so a failure in either
// leaves the store untouched.
void SyncService::_applyReply(const Upload& upload, const SyncHttpReply& httpReply) {
  if (!isSuccessStatus(httpReply.status))
    throw SyncFailure::forStatus(httpReply.status, httpReply.body);
  const SyncReply reply = SyncReply::parse(httpReply.body);
  const qint64 cursor = reply.cursor().value_or(upload.cursor);

  std::map<QString, qint64> delivered;
  // Ids that were not in this upload are ignored: with a at 100 and b at 200 sent, and b and c
  // acknowledged, only b at 200 is marked.
  for (const QString& syncId : reply.acknowledged()) {
    const auto sent = upload.sentVersions.find(syncId);
    if (sent != upload.sentVersions.end()) delivered.insert(*sent);
  }
  _store.markRemindersSynced(delivered);

  const MergeRemoteResult merged = _store.mergeRemoteReminders(reply.items());
  // Moves only after the merge: if that throws, the old cursor stays and the next cycle asks from
  // the same point again.
  _store.setSyncCursor(cursor);
  if (merged.applied > 0 || !merged.dismissIds.empty()) _onRemoteMerged(merged);
}

void SyncService::_endCycle(const std::optional<QString>& error) {
  if (error) {
    _publish(SyncSnapshot{
        .phase = SyncPhase::error, .lastSyncAt = _snapshot.lastSyncAt, .error = error});
  } else {
    _publish(SyncSnapshot{.phase = SyncPhase::synced, .lastSyncAt = _clock.nowLocal()});
  }
  _busy = false;
  if (_runAgain) {
    // Cleared before the follow-up starts, so requests made during that cycle are noted afresh.
    _runAgain = false;
    _startCycle();
  }
}

void SyncService::_publish(SyncSnapshot snapshot) {
  // Stored before the callback, so snapshot() read inside it already gives the new state.
  _snapshot = std::move(snapshot);
  _onStatus(_snapshot);
}

}  // namespace tickvale
