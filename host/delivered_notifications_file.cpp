/*
 * Saves and restores notification records as one compact JSON object. write() turns each Entry
 * into JSON with toJson(), and read() rebuilds them with entryFrom(), dropping those it cannot
 * identify; the two helpers must agree on the key names. The server's name, process and bus id sit
 * beside the list, for the caller to compare, as nothing here checks them. An empty path turns
 * reading, writing and removing into no-ops.
 */
#include "host/delivered_notifications_file.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>

namespace tickvale {
namespace {

QJsonObject toJson(const DeliveredNotificationsFile::Entry& entry) {
  const NotificationRequest& request = entry.request;
  return {
      {QStringLiteral("identifier"), request.identifier},
      {QStringLiteral("reminderId"), qint64(request.reminderId)},
      {QStringLiteral("title"), request.title},
      {QStringLiteral("subtitle"), request.subtitle},
      {QStringLiteral("body"), request.body},
      {QStringLiteral("keepOnScreen"), request.keepOnScreen},
      {QStringLiteral("actions"), QJsonArray::fromStringList(entry.actions)},
      {QStringLiteral("serverId"), qint64(entry.serverId)},
  };
}

std::optional<DeliveredNotificationsFile::Entry> entryFrom(const QJsonObject& object) {
  const QString identifier = object.value(QStringLiteral("identifier")).toString();
  // A missing or non-numeric id becomes -1 and the entry is rejected, while 0 is accepted.
  const qint64 reminderId = object.value(QStringLiteral("reminderId")).toInteger(-1);
  if (identifier.isEmpty() || reminderId < 0) return std::nullopt;
  QStringList actions;
  for (const QJsonValue& action : object.value(QStringLiteral("actions")).toArray()) {
    actions << action.toString();
  }
  // playSound is not stored and comes back false, so a restored request does not ask for a sound.
  const NotificationRequest request{
      .identifier = identifier,
      .reminderId = reminderId,
      .title = object.value(QStringLiteral("title")).toString(),
      .subtitle = object.value(QStringLiteral("subtitle")).toString(),
      .body = object.value(QStringLiteral("body")).toString(),
      .playSound = false,
      .keepOnScreen = object.value(QStringLiteral("keepOnScreen")).toBool(),
  };
  const qint64 serverId = object.value(QStringLiteral("serverId")).toInteger();
  // Missing, zero and negative values all become 0, the mark for an entry no server shows.
  return DeliveredNotificationsFile::Entry{request, actions, serverId > 0 ? uint(serverId) : 0u};
}

}  // namespace

QString DeliveredNotificationsFile::defaultPath() {
  const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  // Without a runtime directory the path stays empty rather than turning into a relative file
  // name.
  return runtime.isEmpty() ? QString()
                           : QDir(runtime).filePath(QStringLiteral("tickvale-notifications.json"));
}

DeliveredNotificationsFile::DeliveredNotificationsFile(QString path) : _path(std::move(path)) {}

DeliveredNotificationsFile::Contents DeliveredNotificationsFile::read() const {
  QFile file(_path);
  if (_path.isEmpty() || !file.open(QIODevice::ReadOnly)) return {};
  // Text that does not parse, such as a write cut short, gives an empty object, so every field
  // below takes its default.
  const QJsonObject root = QJsonDocument::fromJson(file.readAll()).object();
  Contents contents{root.value(QStringLiteral("server")).toString(),
                    {},
                    root.value(QStringLiteral("bus")).toString(),
                    static_cast<uint>(root.value(QStringLiteral("serverPid")).toInteger())};
  for (const QJsonValue& value : root.value(QStringLiteral("notifications")).toArray()) {
    // Entries are judged one by one; a damaged one does not cost the others.
    if (auto entry = entryFrom(value.toObject())) contents.entries.push_back(*entry);
  }
  return contents;
}

void DeliveredNotificationsFile::write(const Contents& contents) const {
  if (_path.isEmpty()) return;
  QJsonArray entries;
  for (const Entry& entry : contents.entries) entries.append(toJson(entry));
  const QJsonObject root{{QStringLiteral("server"), contents.serverName},
                         {QStringLiteral("bus"), contents.busId},
                         {QStringLiteral("serverPid"), qint64(contents.serverPid)},
                         {QStringLiteral("notifications"), entries}};
  QFile file(_path);
  // The titles are the user's own text: readable by the owner only, from the moment it exists.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate,
                 QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
    return;
  }
  file.write(QJsonDocument(root).toJson(QJsonDocument::Compact));
}

void DeliveredNotificationsFile::remove() const {
  // The result is ignored: a file that is already gone is as good as removed.
  if (!_path.isEmpty()) QFile::remove(_path);
}

}  // namespace tickvale
