#include "host/tray_menu.h"

#include <QKeySequence>
#include <QMenu>

#include "engine/channel_words.h"
#include "host/menu_row_title.h"
#include "host/symbol_icon.h"

namespace tickvale {
namespace {

QAction* addRow(QMenu& menu, const QString& title, const QString& symbol) {
  return menu.addAction(SymbolIcon::named(symbol), MenuRowTitle::literal(title));
}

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

TrayMenu::TrayMenu(QObject* parent) : QObject(parent) {}

TrayMenu::~TrayMenu() = default;

void TrayMenu::rebuild(const MenuState& state) {
  auto menu = std::make_unique<QMenu>();
  menu->setToolTipsVisible(true);
  QAction* quickAdd = addRow(*menu, state.label("quickAdd"), QStringLiteral("plus.circle"));
  quickAdd->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
  connect(quickAdd, &QAction::triggered, this, &TrayMenu::quickAddChosen);
  connect(addRow(*menu, state.label("openApp"), QStringLiteral("macwindow")), &QAction::triggered,
          this, &TrayMenu::openWindowChosen);
  menu->addSeparator();

  addReminderRows(*menu, state);

  menu->addSeparator();
  QAction* settings = addRow(*menu, state.label("settings"), QStringLiteral("gearshape"));
  settings->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Comma));
  connect(settings, &QAction::triggered, this, &TrayMenu::openSettingsChosen);
  connect(addRow(*menu, state.label("checkUpdates"), QStringLiteral("arrow.down.circle")),
          &QAction::triggered, this, &TrayMenu::checkUpdatesChosen);
  QAction* quit = addRow(*menu, state.label("quitApp"), QStringLiteral("power"));
  quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
  connect(quit, &QAction::triggered, this, &TrayMenu::quitChosen);
  // The old menu may be the one whose row was just chosen; it goes once that has returned.
  if (_menu) _menu.release()->deleteLater();
  _menu = std::move(menu);
}

void TrayMenu::addReminderRows(QMenu& menu, const MenuState& state) {
  if (state.items.empty()) {
    addRow(menu, state.label("noActive"), QStringLiteral("tray"))->setEnabled(false);
    return;
  }
  for (const Value& row : state.items) {
    const std::optional<std::int64_t> id = row.intAt(QStringLiteral("id"));
    const std::optional<QString> title = row.textAt(QStringLiteral("title"));
    const std::optional<QString> due = row.textAt(QStringLiteral("due"));
    if (!id || !title || !due) continue;
    addReminderRow(menu, state, *id, *title, *due,
                   row.boolAt(QStringLiteral("overdue")).value_or(false));
  }
  const QString more = state.label("more");
  if (!more.isEmpty()) {
    connect(addRow(menu, more, QStringLiteral("ellipsis.circle")), &QAction::triggered, this,
            &TrayMenu::openWindowChosen);
  }
}

void TrayMenu::addReminderRow(QMenu& menu, const MenuState& state, std::int64_t id,
                              const QString& title, const QString& due, bool overdue) {
  auto* submenu = new QMenu(MenuRowTitle::literal(MenuRowTitle::of(title, due)), &menu);
  submenu->setIcon(SymbolIcon::named(overdue ? QStringLiteral("exclamationmark.circle")
                                             : QStringLiteral("bell")));
  if (overdue) submenu->menuAction()->setToolTip(state.label("overdue", QStringLiteral("Overdue")));
  menu.addMenu(submenu);

  connect(addRow(*submenu, state.label("open"), QStringLiteral("arrow.up.forward.app")),
          &QAction::triggered, this, [this, id] { emit openReminderChosen(id); });
  for (const ActionRow& row : kActionRows) {
    if (row.separatorBefore) submenu->addSeparator();
    const Value arguments =
        Value::Map{{QStringLiteral("id"), id}, {QStringLiteral("action"), row.action}};
    connect(addRow(*submenu, state.label(QString::fromLatin1(row.labelKey)),
                   QString::fromLatin1(row.symbol)),
            &QAction::triggered, this, [this, arguments] { emit reminderActionChosen(arguments); });
  }
}

}  // namespace tickvale
