/*
 * Keeps one menu in line with the latest MenuState. The constructor makes the fixed rows without
 * text; update compares a state with the one last shown, renames the fixed rows if the labels
 * differ, and rebuilds the stretch between the two separators. A reminder's submenu is kept by id
 * from one state to the next, so its actions survive while the reminder stays listed and the
 * labels stay the same. Choosing a row only emits a signal.
 */
#include "host/tray_menu.h"

#include <QKeySequence>
#include <QMenu>

#include "engine/channel_words.h"
#include "host/menu_row_title.h"
#include "host/symbol_icon.h"

namespace tickvale {
namespace {

QAction* addRow(QMenu& menu, const QString& symbol) {
  return menu.addAction(SymbolIcon::named(symbol), QString());
}

void setRowText(QAction& action, const QString& text) {
  action.setText(MenuRowTitle::literal(text));
}

// labelKey is looked up in the state's labels, while action is what reminderActionChosen carries,
// so the two need not match: "snooze10m" is only the key of a text.
struct ActionRow {
  const char* labelKey;
  const char* action;
  const char* symbol;
  bool separatorBefore;
};

// The reminder actions of a row's submenu, after its open row.
constexpr ActionRow kActionRows[] = {
    {"done", channel::kActionDone, "checkmark.circle", true},
    {"snooze10m", channel::kActionSnooze10m, "clock", true},
    {"snooze1h", channel::kActionSnooze1h, "clock.arrow.circlepath", false},
    {"evening", channel::kActionEvening, "moon", false},
    {"tomorrow", channel::kActionTomorrow, "sunrise", false},
    {"delete", channel::kActionDelete, "trash", true},
};

}  // namespace

TrayMenu::TrayMenu(QObject* parent) : QObject(parent), _menu(std::make_unique<QMenu>()) {
  QMenu& menu = *_menu;
  menu.setToolTipsVisible(true);
  _quickAdd = addRow(menu, QStringLiteral("plus.circle"));
  _quickAdd->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
  connect(_quickAdd, &QAction::triggered, this, &TrayMenu::quickAddChosen);
  _openWindow = addRow(menu, QStringLiteral("macwindow"));
  connect(_openWindow, &QAction::triggered, this, &TrayMenu::openWindowChosen);
  _remindersStart = menu.addSeparator();
  _remindersEnd = menu.addSeparator();
  _settings = addRow(menu, QStringLiteral("gearshape"));
  _settings->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Comma));
  connect(_settings, &QAction::triggered, this, &TrayMenu::openSettingsChosen);
  _checkUpdates = addRow(menu, QStringLiteral("arrow.down.circle"));
  connect(_checkUpdates, &QAction::triggered, this, &TrayMenu::checkUpdatesChosen);
  _quit = addRow(menu, QStringLiteral("power"));
  _quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
  connect(_quit, &QAction::triggered, this, &TrayMenu::quitChosen);

  // Rows that come and go with the state; owned by the menu while they are out of it.
  _noActive = new QAction(SymbolIcon::named(QStringLiteral("tray")), QString(), &menu);
  _noActive->setEnabled(false);
  _more = new QAction(SymbolIcon::named(QStringLiteral("ellipsis.circle")), QString(), &menu);
  connect(_more, &QAction::triggered, this, &TrayMenu::openWindowChosen);
}

// Defined here, where QMenu is a complete type: unique_ptr needs that to delete it, and the header
// only forward-declares it.
TrayMenu::~TrayMenu() = default;

bool TrayMenu::update(const MenuState& state) {
  // _shownLabels is empty before the first update and so equals no labels: the first state gets
  // through even when it has neither labels nor items.
  if (_shownLabels == state.labels && _shownItems == state.items) return false;
  const bool labelsChanged = _shownLabels != state.labels;
  if (labelsChanged) relabelFixedRows(state);
  placeReminderRows(state, labelsChanged);
  _shownLabels = state.labels;
  _shownItems = state.items;
  return true;
}

void TrayMenu::relabelFixedRows(const MenuState& state) {
  setRowText(*_quickAdd, state.label("quickAdd"));
  setRowText(*_openWindow, state.label("openApp"));
  setRowText(*_noActive, state.label("noActive"));
  setRowText(*_more, state.label("more"));
  setRowText(*_settings, state.label("settings"));
  setRowText(*_checkUpdates, state.label("checkUpdates"));
  setRowText(*_quit, state.label("quitApp"));
}

void TrayMenu::placeReminderRows(const MenuState& state, bool labelsChanged) {
  // actions() returns a copy, so removing rows does not shift the indices. With the start
  // separator at 2 and two reminder rows, the loop removes 3 and 4 and stops at the end separator
  // at 5. removeAction does not delete the row.
  const QList<QAction*> all = _menu->actions();
  for (qsizetype i = all.indexOf(_remindersStart) + 1; all[i] != _remindersEnd; ++i) {
    _menu->removeAction(all[i]);
  }

  QList<QAction*> rows;
  // Submenus still wanted move back one by one; what stays in previous has left the state. Going
  // from reminders 1, 2, 3 to 2, 3, 4 keeps 2 and 3, makes 4 and deletes 1.
  std::map<std::int64_t, QMenu*> previous = std::exchange(_reminderMenus, {});
  for (const Value& row : state.items) {
    const std::optional<std::int64_t> id = row.intAt(QStringLiteral("id"));
    const std::optional<QString> title = row.textAt(QStringLiteral("title"));
    const std::optional<QString> due = row.textAt(QStringLiteral("due"));
    // _reminderMenus holds just the ids placed in this pass, so a repeated id is skipped and its
    // first row wins.
    if (!id || !title || !due || _reminderMenus.contains(*id)) continue;
    // Must come before reminderRow, which makes a new submenu for an id it does not find in the
    // map.
    if (auto kept = previous.extract(*id)) _reminderMenus.insert(std::move(kept));
    rows << reminderRow(*id, *title, *due, row.boolAt(QStringLiteral("overdue")).value_or(false),
                        state, labelsChanged);
  }
  // Rows of reminders no longer listed; one of them may be the row just chosen.
  for (const auto& [id, submenu] : previous) submenu->deleteLater();

  if (state.items.empty()) rows << _noActive;
  if (!state.items.empty() && !state.label("more").isEmpty()) rows << _more;
  _menu->insertActions(_remindersEnd, rows);
}

QAction* TrayMenu::reminderRow(std::int64_t id, const QString& title, const QString& due,
                               bool overdue, const MenuState& state, bool labelsChanged) {
  // A reference into the map: a new id gets a null entry, which the assignment below fills.
  QMenu*& submenu = _reminderMenus[id];
  const bool isNew = !submenu;
  if (isNew) submenu = new QMenu(_menu.get());
  if (isNew || labelsChanged) fillReminderSubmenu(*submenu, id, state);
  submenu->setTitle(MenuRowTitle::literal(MenuRowTitle::of(title, due)));
  submenu->setIcon(SymbolIcon::named(overdue ? QStringLiteral("exclamationmark.circle")
                                             : QStringLiteral("bell")));
  submenu->menuAction()->setToolTip(overdue ? state.label("overdue", QStringLiteral("Overdue"))
                                            : QString());
  return submenu->menuAction();
}

void TrayMenu::fillReminderSubmenu(QMenu& submenu, std::int64_t id, const MenuState& state) {
  // Also deletes the old actions, which the submenu owns, and their connections with them.
  submenu.clear();
  QAction* open = addRow(submenu, QStringLiteral("arrow.up.forward.app"));
  setRowText(*open, state.label("open"));
  connect(open, &QAction::triggered, this, [this, id] { emit openReminderChosen(id); });
  for (const ActionRow& row : kActionRows) {
    if (row.separatorBefore) submenu.addSeparator();
    QAction* action = addRow(submenu, QString::fromLatin1(row.symbol));
    setRowText(*action, state.label(QString::fromLatin1(row.labelKey)));
    const Value arguments =
        Value::Map{{QStringLiteral("id"), id}, {QStringLiteral("action"), row.action}};
    connect(action, &QAction::triggered, this,
            [this, arguments] { emit reminderActionChosen(arguments); });
  }
}

}  // namespace tickvale
