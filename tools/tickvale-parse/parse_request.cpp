/*
 * Turns a JSON line into a parser request and a parse result back into JSON. readRequest checks
 * the fields one after another and returns the first error it meets; answerFor passes the finished
 * request to parseReminder and formats the outcome.
 */
#include "parse_request.h"

#include <nlohmann/json.hpp>

#include "core/nlp/reminder_parser.h"

namespace tickvale::tools {

namespace {

using nlohmann::json;

std::optional<QDateTime> readNow(const json& object) {
  if (!object.contains("now")) return QDateTime::currentDateTime();
  if (!object["now"].is_string()) return std::nullopt;
  const QDateTime now =
      QDateTime::fromString(QString::fromStdString(object["now"].get<std::string>()), Qt::ISODate);
  if (!now.isValid()) return std::nullopt;
  // A text with an offset is converted: 10:00Z becomes 12:00 in a zone two hours ahead. One
  // without an offset is already local.
  return now.toLocalTime();
}

// Milliseconds appear only when they are not zero: 07:00:00, but 07:00:00.250.
QString isoLocal(const QDateTime& moment) {
  const bool whole = moment.time().msec() == 0;
  return moment.toString(whole ? QStringLiteral("yyyy-MM-ddTHH:mm:ss")
                               : QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
}

}  // namespace

RequestOrError readRequest(const std::string& line) {
  // With exceptions off, malformed text gives a discarded value, which is not an object either, so
  // the next check covers both cases.
  const json object = json::parse(line, nullptr, false);
  if (!object.is_object()) return {std::nullopt, "not a JSON object"};
  ParseRequest request;
  const std::optional<QDateTime> now = readNow(object);
  if (!now) return {std::nullopt, "\"now\" is not a local ISO date-time"};
  request.now = *now;
  if (object.contains("lang")) {
    const json& lang = object["lang"];
    const auto parsed = lang.is_string()
                            ? appLangFromString(QString::fromStdString(lang.get<std::string>()))
                            : std::nullopt;
    if (!parsed) return {std::nullopt, "\"lang\" is not one of ru, en, fr"};
    request.lang = *parsed;
  }
  if (object.contains("morningHour")) {
    const json& hour = object["morningHour"];
    if (!hour.is_number_integer()) return {std::nullopt, "\"morningHour\" is not an integer"};
    // Clamped before narrowing, so 5000000000 becomes 24 instead of wrapping to some other hour.
    // Values outside 0 to 23 stay outside it: -7 becomes -1.
    request.morningHour = int(std::clamp<std::int64_t>(hour.get<std::int64_t>(), -1, 24));
  }
  if (!object.contains("text") || !object["text"].is_string()) {
    return {std::nullopt, "\"text\" is missing"};
  }
  request.text = QString::fromStdString(object["text"].get<std::string>());
  return {request, {}};
}

std::string answerFor(const ParseRequest& request) {
  const std::optional<ParsedReminder> parsed =
      parseReminder(request.text, request.morningHour, request.lang, request.now);
  if (!parsed) return "null";
  // Joined by hand to keep title before due, as a json object would sort its keys. Only the title
  // can hold characters that need escaping.
  return "{\"title\": " + json(parsed->title().toStdString()).dump() + ", \"due\": \"" +
         isoLocal(parsed->dueAt()).toStdString() + "\"}";
}

}  // namespace tickvale::tools
