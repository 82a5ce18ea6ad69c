/*
 * Keeps the rows of the visible section and turns each into the values a view's delegates ask for
 * by role. Rows arrive through show(), the language and time through setMoment(), and selection,
 * freshness and exit state through setCardStates(); each of the three updates its members and then
 * tells the view which rows or roles to read again. Card texts are worked out on first read and
 * cached beside the row, so a change to what feeds them has to drop that cache before the view is
 * signalled.
 */
#include "ui/home/home_list_model.h"

#include "ui/home/card_buttons.h"
#include "ui/home/home_texts.h"

namespace tickvale {
namespace {

// The roles that setMoment() reports as changed. A role that data() answers through _factsOf()
// belongs here too, or views keep its old language or time after a clock tick. SpokenTextRole also
// covers headings, whose sentence depends on the language.
const QList<int> kFactRoles{HomeListModel::TitleRole,        HomeListModel::OriginTextRole,
                            HomeListModel::OriginUrlRole,    HomeListModel::OverdueRole,
                            HomeListModel::UrgentRole,       HomeListModel::DueTextRole,
                            HomeListModel::RelativeTextRole, HomeListModel::RepeatTextRole,
                            HomeListModel::SpokenTextRole,   HomeListModel::CircleNameRole};

}  // namespace

HomeListModel::HomeListModel(QObject* parent) : QAbstractListModel(parent) {}

int HomeListModel::rowCount(const QModelIndex& parent) const {
  // The list is flat, so a valid parent, meaning one of its rows, has no children.
  return parent.isValid() ? 0 : static_cast<int>(_rows.size());
}

QVariant HomeListModel::data(const QModelIndex& index, int role) const {
  // Also rejects rows outside the current range, so the subscript below cannot overrun.
  if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
    return {};
  }
  const Row& entry = _rows[static_cast<std::size_t>(index.row())];
  const HomeRow& row = entry.row;
  // Rows without a reminder, such as headings, report id 0. The per-card roles below therefore
  // test row.reminder first instead of relying on the id.
  const qint64 id = row.reminder ? row.reminder->id : 0;
  switch (role) {
    case KindRole:
      return static_cast<int>(row.kind);
    case KeyRole:
      return row.key;
    case TextRole:
      return row.text;
    case CountRole:
      return static_cast<qint64>(row.count);
    case ReminderIdRole:
      return id;
    case CompletedRole:
      return row.cardKind == HomeRow::CardKind::completed;
    case InTrashRole:
      return row.cardKind == HomeRow::CardKind::trash;
    case TitleRole:
      return _factsOf(entry).title;
    case OriginTextRole:
      return _factsOf(entry).originText;
    case OriginUrlRole:
      return _factsOf(entry).originUrl;
    case OverdueRole:
      return _factsOf(entry).overdue;
    case UrgentRole:
      return _factsOf(entry).urgent;
    case DueTextRole:
      return _factsOf(entry).dueText;
    case RelativeTextRole:
      return _factsOf(entry).relativeText;
    case RepeatTextRole:
      return _factsOf(entry).repeatText;
    case SelectedRole:
      return row.reminder && _selectedId == id;
    case FreshRole:
      return row.reminder && _freshIds.contains(id);
    case ExitKindRole:
      return row.reminder ? _exitKinds.value(id) : QString();
    case TintRole:
      return static_cast<int>(row.reminder ? _tintOf(id) : HomeRows::Tint::None);
    case ButtonsRole:
      // Built on every read and not cached, so a change of selection or language has to report
      // ButtonsRole itself.
      return row.reminder && _selectedId == id ? cardButtons(row.cardKind, _lang) : QVariantList();
    case SpokenTextRole:
      // A heading has no reminder and so only empty facts; its sentence comes from its own text
      // and count.
      if (row.kind == HomeRow::Kind::Heading) {
        return HomeTexts::of(_lang).spokenHeading(row.text, static_cast<int>(row.count));
      }
      return _factsOf(entry).spokenText;
    case CircleNameRole:
      return _factsOf(entry).circleName;
    default:
      return {};
  }
}

QHash<int, QByteArray> HomeListModel::roleNames() const {
  return {{KindRole, "kind"},
          {KeyRole, "key"},
          {TextRole, "text"},
          {CountRole, "count"},
          {ReminderIdRole, "reminderId"},
          {CompletedRole, "completed"},
          {InTrashRole, "inTrash"},
          {TitleRole, "title"},
          {OriginTextRole, "originText"},
          {OriginUrlRole, "originUrl"},
          {OverdueRole, "overdue"},
          {UrgentRole, "urgent"},
          {DueTextRole, "dueText"},
          {RelativeTextRole, "relativeText"},
          {RepeatTextRole, "repeatText"},
          {SelectedRole, "selected"},
          {FreshRole, "fresh"},
          {ExitKindRole, "exitKind"},
          {TintRole, "tint"},
          {ButtonsRole, "buttons"},
          {SpokenTextRole, "spokenText"},
          {CircleNameRole, "circleName"}};
}

// An exit outranks freshness: a card that was just created and is now being completed turns
// Success, not Accent. The "remove" exit has no tint of its own and falls through to the freshness
// check.
HomeRows::Tint HomeListModel::_tintOf(qint64 id) const {
  const QString exitKind = _exitKinds.value(id);
  if (exitKind == u"complete") return HomeRows::Tint::Success;
  if (exitKind == u"delete") return HomeRows::Tint::Danger;
  if (_freshIds.contains(id)) return HomeRows::Tint::Accent;
  return HomeRows::Tint::None;
}

// Fills the cache on first use. A row without a reminder caches default facts, so its fact roles
// read as empty values. The reference holds only until the facts are reset or _rows changes, which
// is why data() copies a field out at once.
const CardFacts& HomeListModel::_factsOf(const Row& entry) const {
  if (!entry.facts) {
    entry.facts = entry.row.reminder ? CardFacts::of(entry.row, _lang, _nowMs) : CardFacts{};
  }
  return *entry.facts;
}

// Returns an absolute position, not one relative to `from`. show() starts at the row it is
// placing, because the rows above are already settled.
qsizetype HomeListModel::_indexOf(const QString& key, qsizetype from) const {
  for (auto i = static_cast<std::size_t>(from); i < _rows.size(); ++i) {
    if (_rows[i].row.key == key) return static_cast<qsizetype>(i);
  }
  return -1;
}

// After each pass of the second loop, rows 0 to target match the new section. With A B C on screen
// and C A D wanted, B is removed first, C moves from 1 to 0, A already stands at 1, and D is
// inserted at 2. Keys must be unique within a section: a surplus old row whose key is still wanted
// would survive the first loop and stay at the end.
void HomeListModel::show(std::vector<HomeRow> rows) {
  QSet<QString> wanted;
  for (const HomeRow& row : rows) wanted.insert(row.key);
  // Runs from the end so that an erase does not shift the rows still to be visited.
  for (auto i = static_cast<int>(_rows.size()) - 1; i >= 0; --i) {
    if (wanted.contains(_rows[static_cast<std::size_t>(i)].row.key)) continue;
    beginRemoveRows({}, i, i);
    _rows.erase(_rows.begin() + i);
    endRemoveRows();
  }
  for (std::size_t target = 0; target < rows.size(); ++target) {
    const int at = static_cast<int>(target);
    const qsizetype found = _indexOf(rows[target].key, at);
    if (found < 0) {
      beginInsertRows({}, at, at);
      _rows.insert(_rows.begin() + at, Row{std::move(rows[target])});
      endInsertRows();
      continue;
    }
    // The search began at `at`, so `found` lies below it and the row moves up, which keeps the
    // destination clear of the range that beginMoveRows() refuses. The whole Row travels, cached
    // facts included.
    if (found != at) {
      beginMoveRows({}, static_cast<int>(found), static_cast<int>(found), {}, at);
      Row moved = std::move(_rows[static_cast<std::size_t>(found)]);
      _rows.erase(_rows.begin() + found);
      _rows.insert(_rows.begin() + at, std::move(moved));
      endMoveRows();
    }
    // An equal row keeps its cached facts. A changed one is replaced by a fresh Row with an empty
    // cache, and dataChanged without a role list makes the view read everything again.
    if (_rows[target].row == rows[target]) continue;
    _rows[target] = Row{std::move(rows[target])};
    emit dataChanged(index(at), index(at));
  }
}

void HomeListModel::setMoment(AppLang lang, qint64 nowMs) {
  if (lang == _lang && nowMs == _nowMs) return;
  QList<int> roles = kFactRoles;
  // Button labels depend on the language but not on the time, so a plain clock tick leaves them
  // alone.
  if (lang != _lang) roles.append(ButtonsRole);
  _lang = lang;
  _nowMs = nowMs;
  // The caches go before the signal, since a view may read the rows again while it is being
  // delivered.
  for (const Row& entry : _rows) entry.facts.reset();
  if (!_rows.empty()) emit dataChanged(index(0), index(rowCount() - 1), roles);
}

int HomeListModel::rowOfReminder(qint64 id) const {
  for (std::size_t row = 0; row < _rows.size(); ++row) {
    const std::optional<Reminder>& reminder = _rows[row].row.reminder;
    if (reminder && reminder->id == id) return static_cast<int>(row);
  }
  return -1;
}

int HomeListModel::nextCardRow(int row, int direction) const {
  // Zero counts as down. With heading, card, heading, card, going down from row 1 skips row 2 and
  // returns 3.
  const int step = direction < 0 ? -1 : 1;
  for (int at = row + step; at >= 0 && at < rowCount(); at += step) {
    if (_rows[static_cast<std::size_t>(at)].row.kind == HomeRow::Kind::Card) return at;
  }
  return -1;
}

std::optional<HomeRow::CardKind> HomeListModel::cardKindOf(qint64 id) const {
  const int row = rowOfReminder(id);
  if (row < 0) return std::nullopt;
  return _rows[static_cast<std::size_t>(row)].row.cardKind;
}

void HomeListModel::setCardStates(std::optional<qint64> selectedId, QSet<qint64> freshIds,
                                  QHash<qint64, QString> exitKinds) {
  // Compares the current state with the incoming one, so it has to run before the members are
  // overwritten. If the selection goes from 5 to 7, both ids are affected and other cards stay
  // quiet. A missing exit kind equals an empty one.
  const auto affected = [&](qint64 id) {
    return (_selectedId == id) != (selectedId == id) ||
           _freshIds.contains(id) != freshIds.contains(id) ||
           _exitKinds.value(id) != exitKinds.value(id);
  };
  QSet<qint64> changedIds;
  for (const Row& entry : _rows) {
    if (entry.row.reminder && affected(entry.row.reminder->id)) {
      changedIds.insert(entry.row.reminder->id);
    }
  }
  _selectedId = selectedId;
  _freshIds = std::move(freshIds);
  _exitKinds = std::move(exitKinds);
  // Signals go out only once all three members are new, so a view reading back never sees a mix of
  // old and new state.
  for (std::size_t i = 0; i < _rows.size(); ++i) {
    const std::optional<Reminder>& reminder = _rows[i].row.reminder;
    if (!reminder || !changedIds.contains(reminder->id)) continue;
    const QModelIndex changed = index(static_cast<int>(i));
    emit dataChanged(changed, changed,
                     {SelectedRole, FreshRole, ExitKindRole, TintRole, ButtonsRole});
  }
}

}  // namespace tickvale
