#pragma once

#include <QString>

#include "core/i18n/app_lang.h"
#include "ui/home/home_sections.h"

namespace tickvale {

// What a card shows of its reminder at a moment: title, origin, due line and repeats.
struct CardFacts {
  QString title;
  // "from Anna"; empty without an origin.
  QString originText;
  // Only http and https addresses: the text comes from the sync server.
  QString originUrl;
  bool overdue = false;
  // Overdue, or due within the hour.
  bool urgent = false;
  // Empty for notes.
  QString dueText;
  // "· in 5 min" while neither completed nor overdue.
  QString relativeText;
  // "Repeats: 2" while not completed and repeated at least once.
  QString repeatText;
  // The card as one sentence for screen readers: title, due line, how far ahead, repeats, origin
  // and its state (overdue, done, in the trash).
  QString spokenText;
  // What clicking the completion circle does: "Mark done" or "Restore".
  QString circleName;

  static CardFacts of(const HomeRow& card, AppLang lang, qint64 nowMs);

  bool operator==(const CardFacts&) const = default;
};

}  // namespace tickvale
