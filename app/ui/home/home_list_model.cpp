#include "ui/home/home_list_model.h"

#include "ui/home/card_buttons.h"

namespace tickvale {
namespace {

QString kindName(HomeRow::Kind kind) {
  switch (kind) {
    case HomeRow::Kind::createdBanner:
      return QStringLiteral("createdBanner");
    case HomeRow::Kind::updateBanner:
      return QStringLiteral("updateBanner");
    case HomeRow::Kind::heading:
      return QStringLiteral("heading");
    case HomeRow::Kind::emptyBlock:
      return QStringLiteral("empty");
    case HomeRow::Kind::clearTrash:
      return QStringLiteral("clearTrash");
    case HomeRow::Kind::card:
      break;
  }
  return QStringLiteral("card");
}

const QList<int> kFactRoles{HomeListModel::TitleRole,        HomeListModel::OriginTextRole,
                            HomeListModel::OriginUrlRole,    HomeListModel::OverdueRole,
                            HomeListModel::UrgentRole,       HomeListModel::DueTextRole,
                            HomeListModel::RelativeTextRole, HomeListModel::RepeatTextRole};

}  // namespace

HomeListModel::HomeListModel(QObject* parent) : QAbstractListModel(parent) {}

int HomeListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(_rows.size());
}

QVariant HomeListModel::data(const QModelIndex& index, int role) const {
  if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
    return {};
  }
  const Row& entry = _rows[static_cast<std::size_t>(index.row())];
  const HomeRow& row = entry.row;
  const qint64 id = row.reminder ? row.reminder->id : 0;
  switch (role) {
    case KindRole:
      return kindName(row.kind);
    case KeyRole:
      return row.key;
    case TextRole:
      return row.text;
    case CountRole:
      return static_cast<qint64>(row.count);
    case ReminderIdRole:
      return id;
    case CardKindRole:
      return toString(row.cardKind);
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
      return row.reminder ? _tintOf(id) : QString();
    case ButtonsRole:
      return row.reminder && _selectedId == id ? cardButtons(row.cardKind, _lang) : QVariantList();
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
          {CardKindRole, "cardKind"},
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
          {ButtonsRole, "buttons"}};
}

QString HomeListModel::_tintOf(qint64 id) const {
  const QString exitKind = _exitKinds.value(id);
  if (exitKind == u"complete") return QStringLiteral("success");
  if (exitKind == u"delete") return QStringLiteral("danger");
  if (_freshIds.contains(id)) return QStringLiteral("accent");
  return {};
}

const CardFacts& HomeListModel::_factsOf(const Row& entry) const {
  if (!entry.facts) {
    entry.facts = entry.row.reminder ? CardFacts::of(entry.row, _lang, _nowMs) : CardFacts{};
  }
  return *entry.facts;
}

qsizetype HomeListModel::_indexOf(const QString& key, qsizetype from) const {
  for (auto i = static_cast<std::size_t>(from); i < _rows.size(); ++i) {
    if (_rows[i].row.key == key) return static_cast<qsizetype>(i);
  }
  return -1;
}

void HomeListModel::show(std::vector<HomeRow> rows) {
  QSet<QString> wanted;
  for (const HomeRow& row : rows) wanted.insert(row.key);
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
    if (found != at) {
      beginMoveRows({}, static_cast<int>(found), static_cast<int>(found), {}, at);
      Row moved = std::move(_rows[static_cast<std::size_t>(found)]);
      _rows.erase(_rows.begin() + found);
      _rows.insert(_rows.begin() + at, std::move(moved));
      endMoveRows();
    }
    if (_rows[target].row == rows[target]) continue;
    _rows[target] = Row{std::move(rows[target])};
    emit dataChanged(index(at), index(at));
  }
}

void HomeListModel::setMoment(AppLang lang, qint64 nowMs) {
  if (lang == _lang && nowMs == _nowMs) return;
  QList<int> roles = kFactRoles;
  if (lang != _lang) roles.append(ButtonsRole);
  _lang = lang;
  _nowMs = nowMs;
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

void HomeListModel::setCardStates(std::optional<qint64> selectedId, QSet<qint64> freshIds,
                                  QHash<qint64, QString> exitKinds) {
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
  for (std::size_t i = 0; i < _rows.size(); ++i) {
    const std::optional<Reminder>& reminder = _rows[i].row.reminder;
    if (!reminder || !changedIds.contains(reminder->id)) continue;
    const QModelIndex changed = index(static_cast<int>(i));
    emit dataChanged(changed, changed,
                     {SelectedRole, FreshRole, ExitKindRole, TintRole, ButtonsRole});
  }
}

}  // namespace tickvale
