#pragma once

#include <QString>

#include <optional>

#include "core/nlp/script_presence.h"
#include "core/nlp/time_of_day.h"

namespace tickvale {

struct NormalizedInput {
  QString text;
  // Offsets in text of the «в HH:MM» written by the rewrite whose hour is unambiguous; sorted.
  ExplicitTimeStarts explicitTimeStarts;
  // What text holds, when the normalizer already read it: the recognisers need not again.
  std::optional<ScriptPresence> presence;
};

// Rewrites Russian shorthand and idioms («15м», «через полчаса», «послезавтра», «в семь часов
// вечера», «в час ночи») into the phrasings the date and time recognisers understand.
NormalizedInput normalizeRu(const QString& text);

}  // namespace tickvale
