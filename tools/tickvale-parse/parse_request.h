#pragma once

#include <QDateTime>
#include <QString>

#include <optional>
#include <string>

#include "core/i18n/app_lang.h"

namespace tickvale::tools {

// One input line: {"now": "2026-12-16T10:00:00", "lang": "ru", "morningHour": 9, "text": "..."}.
// "now" is local time of the process's time zone (the current time when absent), "lang"
// defaults to "ru" and "morningHour" to 9.
struct ParseRequest {
  QDateTime now;
  AppLang lang = AppLang::ru;
  int morningHour = 9;
  QString text;
};

// The request, or an error message for a line that is not one.
struct RequestOrError {
  std::optional<ParseRequest> request;
  std::string error;
};

RequestOrError readRequest(const std::string& line);

// {"title": "...", "due": "2026-12-17T07:00:00"} or null.
std::string answerFor(const ParseRequest& request);

}  // namespace tickvale::tools
