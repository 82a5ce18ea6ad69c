/*
 * Builds one NotificationRequest from the arguments App passes. The three required values are
 * fetched first, so an incomplete call returns before anything is assembled.
 */
#include "host/notification_request.h"

#include "host/notification_identifier.h"

namespace tickvale {

std::optional<NotificationRequest> NotificationRequest::read(const Value& arguments,
                                                             bool useSuffix) {
  const std::optional<std::int64_t> id = arguments.intAt(QStringLiteral("id"));
  const std::optional<QString> title = arguments.textAt(QStringLiteral("title"));
  const std::optional<QString> body = arguments.textAt(QStringLiteral("body"));
  // Tests presence, not content, so an id that reads as 0 is accepted.
  if (!id || !title || !body) return std::nullopt;
  // With useSuffix, id 12 and suffix nag1 give reminder-12-nag1; without it the key is not read
  // and the result is reminder-12.
  const QString suffix =
      useSuffix ? arguments.textAt(QStringLiteral("suffix")).value_or(QString()) : QString();
  return NotificationRequest{
      .identifier = NotificationIdentifier::of(*id, suffix),
      .reminderId = *id,
      .title = *title,
      .subtitle = arguments.textAt(QStringLiteral("subtitle")).value_or(QString()),
      .body = *body,
      .playSound = arguments.boolAt(QStringLiteral("playSound")).value_or(true),
      .keepOnScreen = arguments.boolAt(QStringLiteral("keepOnScreen")).value_or(false),
  };
}

}  // namespace tickvale
