#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>

#include <optional>
#include <vector>

#include "core/i18n/app_lang.h"
#include "core/models/reminder.h"
#include "core/models/settings_enums.h"
#include "ui/home/home_rules.h"

namespace tickvale {

enum class HomeTab { active, completed, trash };

// What the list's delegates tell rows and cards apart by. A class rather than a namespace: this
// Qt's QML compiler cannot look up a namespace's enums.
class HomeRows : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Only the kinds of rows and tints are read from QML")

 public:
  // The banners (a creation confirmed, an update offered) lead the list while they are shown.
  enum class Kind { CreatedBanner, UpdateBanner, Heading, Card, Empty, ClearTrash };
  Q_ENUM(Kind)
  // The colour a card is lit in: success while completing, danger while deleting, accent while
  // just created.
  enum class Tint { None, Success, Danger, Accent };
  Q_ENUM(Tint)
};

// One row of the shown section, as the list shows it from top to bottom.
struct HomeRow {
  using Kind = HomeRows::Kind;
  // Which list a card comes from, which decides its looks and its actions.
  enum class CardKind { active, note, completed, trash };

  Kind kind = Kind::Card;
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

// The tab whose section holds the reminder: active for active reminders and notes; none when it
// is in no list.
std::optional<HomeTab> tabHolding(const HomeLists& lists, qint64 id);

// The rows of a tab's section from the (search-filtered) lists: the active section in its time
// groups (overdue, Today, Tomorrow, Later by calendar days, then the notes), the completed
// section, or the trash with its clear button; an empty block when there is nothing to show.
std::vector<HomeRow> buildSection(HomeTab tab, const HomeLists& lists, qint64 nowMs, AppLang lang,
                                  AppVisualStyle style);

}  // namespace tickvale
