#pragma once

#include <QString>

#include <optional>
#include <vector>

#include "core/i18n/app_lang.h"
#include "core/models/reminder.h"
#include "core/models/settings_enums.h"
#include "ui/home/home_rules.h"

namespace tickvale {

enum class HomeTab { active, completed, trash };

// One row of the shown section, as the list shows it from top to bottom.
struct HomeRow {
  // The banners (a creation confirmed, an update offered) lead the list while they are shown.
  enum class Kind { createdBanner, updateBanner, heading, card, emptyBlock, clearTrash };
  // Which list a card comes from, which decides its looks and its actions.
  enum class CardKind { active, note, completed, trash };

  Kind kind = Kind::card;
  // Stable across reloads: "card:42", "heading:today", "empty", "clear-trash", "created",
  // "update".
  QString key{};
  // Headings: the group word as shown. Empty blocks: the message.
  QString text{};
  // Headings: how many cards the group holds.
  qsizetype count = 0;
  std::optional<Reminder> reminder{};
  CardKind cardKind = CardKind::active;

  bool operator==(const HomeRow&) const = default;
};

// "active", "note", "completed", "trash" and back.
QString toString(HomeRow::CardKind kind);
HomeRow::CardKind cardKindFromName(const QString& name);

// The tab whose section holds the reminder: active for active reminders and notes; none when it
// is in no list.
std::optional<HomeTab> tabHolding(const HomeLists& lists, qint64 id);

// The rows of a tab's section from the (search-filtered) lists: the active section in its time
// groups (overdue, Today, Tomorrow, Later by calendar days, then the notes), the completed
// section, or the trash with its clear button; an empty block when there is nothing to show.
std::vector<HomeRow> buildSection(HomeTab tab, const HomeLists& lists, qint64 nowMs, AppLang lang,
                                  AppVisualStyle style);

}  // namespace tickvale
