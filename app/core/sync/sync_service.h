#pragma once

#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <chrono>
#include <functional>
#include <map>

#include <qcoro/qcorotask.h>

#include "core/database/reminder_database.h"
#include "core/models/app_settings.h"
#include "core/sync/merge_remote_result.h"
#include "core/sync/sync_exchange.h"
#include "core/sync/sync_request.h"
#include "core/sync/sync_snapshot.h"
#include "engine/clock.h"

namespace tickvale {

struct SyncTimers {
  // Between background cycles.
  std::chrono::milliseconds period{30'000};
  // From the last local change to the cycle that sends it.
  std::chrono::milliseconds pushDelay{250};
};

// Keeps the store and the sync server in step, one cycle at a time: a cycle uploads the dirty
// reminders, stores the server's acknowledgements, merges what other devices changed and moves
// the cursor. A request while a cycle runs leads to exactly one more cycle afterwards. Runs on
// the event loop that created it; no callback comes after dispose().
class SyncService : public QObject {
  Q_OBJECT

 public:
  using SettingsSource = std::function<AppSettings()>;
  using RemoteMergedCallback = std::function<void(const MergeRemoteResult&)>;
  using StatusCallback = std::function<void(const SyncSnapshot&)>;

  SyncService(ReminderDatabase& store, SettingsSource settings, RemoteMergedCallback onRemoteMerged,
              StatusCallback onStatus, const Clock& clock, SyncTimers timers = {},
              SyncLimits limits = {});
  ~SyncService() override;

  // A first cycle at once (or the disabled snapshot), then one every period while configured.
  void start();
  // One cycle pushDelay after the last of a burst of calls; nothing when not configured.
  void schedulePush();
  // Runs one cycle now; true when it ran and succeeded. False at once while another cycle runs,
  // which then runs once more when it ends.
  QCoro::Task<bool> syncNow();
  // Stops the timers and closes the HTTP client; a cycle under way ends without effect.
  void dispose();

  const SyncSnapshot& snapshot() const { return _snapshot; }

  // "tkv_" and 24 secure random bytes in URL-safe Base64 without padding: 36 characters.
  static QString generateSyncKey();

 private:
  // What a cycle sent, kept to interpret the reply.
  struct Upload {
    SyncRequest request;
    qint64 cursor = 0;
    std::map<QString, qint64> sentVersions;
  };

  void _startCycle();
  Upload _prepareUpload(const AppSettings& settings);
  void _applyReply(const Upload& upload, const SyncHttpReply& reply);
  void _endCycle(const std::optional<QString>& error);
  // Ends the cycle without a trace when the settings it started with no longer name the
  // server and account in use, and says so.
  bool _droppedAsStale(const AppSettings& cycleSettings);
  void _publish(SyncSnapshot snapshot);

  ReminderDatabase& _store;
  SettingsSource _settings;
  RemoteMergedCallback _onRemoteMerged;
  StatusCallback _onStatus;
  const Clock& _clock;
  SyncLimits _limits;
  QPointer<QNetworkAccessManager> _network;
  QTimer _periodicTimer;
  QTimer _pushTimer;
  bool _busy = false;
  bool _runAgain = false;
  bool _disposed = false;
  SyncSnapshot _snapshot;
};

}  // namespace tickvale
