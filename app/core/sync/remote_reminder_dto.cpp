/*
 * Converts a reminder between the stored Reminder, a flat value and the JSON of the sync wire.
 * Outgoing data passes through fromReminder and then toJson; incoming items pass through read,
 * which takes its fields by way of WireObject. The key names are spelled out separately in read
 * and toJson, so a renamed key has to change in both.
 */
#include "core/sync/remote_reminder_dto.h"

#include <nlohmann/json.hpp>

#include "core/sync/wire_object.h"

namespace tickvale {
namespace {

nlohmann::ordered_json orNull(const std::optional<QString>& text) {
  // Both branches need one common type, hence the explicit wrapping of nullptr; an absent value is
  // then written as null and its key stays in the object.
  return text ? nlohmann::ordered_json(text->toStdString()) : nlohmann::ordered_json(nullptr);
}

nlohmann::ordered_json orNull(const std::optional<qint64>& number) {
  return number ? nlohmann::ordered_json(*number) : nlohmann::ordered_json(nullptr);
}

}  // namespace

RemoteReminderDto RemoteReminderDto::fromReminder(const Reminder& reminder) {
  return RemoteReminderDto{.syncId = reminder.syncId,
                           .text = reminder.text,
                           .origin = reminder.origin,
                           .originUrl = reminder.originUrl,
                           .dueAt = reminder.dueAt,
                           .status = reminder.status,
                           .nextNagAt = reminder.nextNagAt,
                           .nagCount = reminder.nagCount,
                           .createdAt = reminder.createdAt,
                           .updatedAt = reminder.updatedAt};
}

RemoteReminderDto RemoteReminderDto::read(const WireObject& item) {
  // Servers number their items; the number is checked but not kept.
  item.expectOptionalNumber("seq");
  // Fetched ahead of the result because it is used twice: an absent status means scheduled, a
  // present one is converted from its text.
  const std::optional<QString> status = item.optionalText("status");
  // The initialisers run in the order written, so of several faulty fields the first one listed
  // decides the error. Missing text becomes an empty string and a missing nag_count 0, while
  // sync_id and the three required times have no fallback.
  return RemoteReminderDto{
      .syncId = item.requiredText("sync_id"),
      .text = item.optionalText("text").value_or(QString()),
      .origin = item.optionalText("origin"),
      .originUrl = item.optionalText("origin_url"),
      .dueAt = item.requiredInteger("due_at"),
      .status = status ? reminderStatusFromString(*status) : ReminderStatus::scheduled,
      .nextNagAt = item.optionalInteger("next_nag_at"),
      .nagCount = item.optionalInteger("nag_count").value_or(0),
      .createdAt = item.requiredInteger("created_at"),
      .updatedAt = item.requiredInteger("updated_at")};
}

nlohmann::ordered_json RemoteReminderDto::toJson() const {
  // ordered_json keeps the keys as inserted; plain json would sort them by name and put created_at
  // first.
  return nlohmann::ordered_json{{"sync_id", syncId.toStdString()},
                                {"text", text.toStdString()},
                                {"origin", orNull(origin)},
                                {"origin_url", orNull(originUrl)},
                                {"due_at", dueAt},
                                {"status", toString(status).toStdString()},
                                {"next_nag_at", orNull(nextNagAt)},
                                {"nag_count", nagCount},
                                {"created_at", createdAt},
                                {"updated_at", updatedAt}};
}

}  // namespace tickvale
