#pragma once

#include <QMap>
#include <QObject>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>

#include "engine/value.h"
#include "host/menu_state.h"

class QAction;
class QMenu;

namespace tickvale {

// The tray icon's menu: quick add and open window, the reminders App published (each with a
// submenu of actions), then settings, check for updates and quit. There is one menu for the
// whole run, brought in line with each new state in place: a menu the user has open stays open
// and its rows keep working. Choices come out as signals.
class TrayMenu : public QObject {
  Q_OBJECT

 public:
  explicit TrayMenu(QObject* parent = nullptr);
  ~TrayMenu() override;

  // False when the state shows nothing new, and the menu was left untouched.
  bool update(const MenuState& state);
  QMenu* menu() const { return _menu.get(); }

 signals:
  void quickAddChosen();
  void openWindowChosen();
  void openReminderChosen(std::int64_t reminderId);
  // {"id", "action"}, the arguments of onReminderAction as they are sent.
  void reminderActionChosen(const tickvale::Value& arguments);
  void openSettingsChosen();
  void checkUpdatesChosen();
  void quitChosen();

 private:
  void relabelFixedRows(const MenuState& state);
  void placeReminderRows(const MenuState& state, bool labelsChanged);
  // The reminder's row, kept from the last state when it was there; its actions are made anew
  // only when the labels changed.
  QAction* reminderRow(std::int64_t id, const QString& title, const QString& due, bool overdue,
                       const MenuState& state, bool labelsChanged);
  void fillReminderSubmenu(QMenu& submenu, std::int64_t id, const MenuState& state);

  std::unique_ptr<QMenu> _menu;
  QAction* _quickAdd;
  QAction* _openWindow;
  QAction* _remindersStart;  // the separator before the reminder rows
  QAction* _remindersEnd;    // and the one after them
  QAction* _noActive;
  QAction* _more;
  QAction* _settings;
  QAction* _checkUpdates;
  QAction* _quit;
  std::map<std::int64_t, QMenu*> _reminderMenus;
  std::optional<QMap<QString, QString>> _shownLabels;
  Value::List _shownItems;
};

}  // namespace tickvale
