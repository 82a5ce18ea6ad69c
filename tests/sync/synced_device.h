#pragma once

#include <QString>

#include <algorithm>
#include <tuple>
#include <vector>

#include "await_task.h"
#include "sync_fixture.h"

namespace tickvale::testing {

// One installation of the app: its own store and the app's own sync engine, syncing with the
// server at serverUrl under key.
struct SyncedDevice : DeviceStore {
  SyncedDevice(const QString& serverUrl, const char* key)
      : settings(AppSettings{}.copyWith({.syncEnabled = true,
                                         .syncServerUrl = serverUrl,
                                         .syncKey = QString::fromLatin1(key)})),
        service(
            *store, [this] { return settings; }, [](const MergeRemoteResult&) {},
            [](const SyncSnapshot&) {}, clock) {}

  bool sync() { return awaitTask(service.syncNow()); }

  // Everything another device can know of the rows.
  std::vector<std::tuple<QString, QString, qint64, ReminderStatus, qint64>> rows() {
    std::vector<std::tuple<QString, QString, qint64, ReminderStatus, qint64>> all;
    for (const auto& list :
         {store->listActive(), store->listCompleted(), store->listTrash(), store->listNotes()}) {
      for (const Reminder& r : list)
        all.emplace_back(r.syncId, r.text, r.dueAt, r.status, r.updatedAt);
    }
    std::sort(all.begin(), all.end());
    return all;
  }

  AppSettings settings;
  SyncService service;
};

}  // namespace tickvale::testing
