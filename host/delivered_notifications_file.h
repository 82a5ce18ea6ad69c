#pragma once

#include <QString>
#include <QStringList>

#include <vector>

#include "host/notification_request.h"

namespace tickvale {

// The notifications a host has handed to the notification server, kept in a file so that the
// next host of the same login session (after a crash or a restart) can still replace, close and
// answer them. It names the server that holds the ids, by its name on the bus, the bus and its
// process: bus names restart with a new bus, and the file can outlive it.
class DeliveredNotificationsFile {
 public:
  struct Entry {
    NotificationRequest request;
    QStringList actions;
    uint serverId = 0;  // 0: no server shows it yet
  };
  struct Contents {
    QString serverName;  // unique bus name of the server the ids belong to
    std::vector<Entry> entries{};
    QString busId{};     // the bus's own id (org.freedesktop.DBus.GetId)
    uint serverPid = 0;  // the server's process; 0 when unknown
  };

  // $XDG_RUNTIME_DIR/tickvale-notifications.json: per user, gone at logout like the ids.
  static QString defaultPath();

  // An empty path keeps nothing.
  explicit DeliveredNotificationsFile(QString path);

  // Empty contents when the file is missing or unreadable.
  Contents read() const;
  // Owner-only; a write that fails leaves the next host without ids, nothing worse.
  void write(const Contents& contents) const;
  void remove() const;

 private:
  QString _path;
};

}  // namespace tickvale
