#pragma once

#include <QObject>

#include <cstdint>
#include <memory>

#include "engine/value.h"
#include "host/menu_state.h"

class QAction;
class QMenu;

namespace tickvale {

// The tray icon's menu: quick add and open window, the reminders App published (each with a
// submenu of actions), then settings, check for updates and quit. Rebuilt in full from the
// menu state on every refresh; choices come out as signals.
class TrayMenu : public QObject {
  Q_OBJECT

 public:
  explicit TrayMenu(QObject* parent = nullptr);
  ~TrayMenu() override;

  void rebuild(const MenuState& state);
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
  void addReminderRows(QMenu& menu, const MenuState& state);
  void addReminderRow(QMenu& menu, const MenuState& state, std::int64_t id, const QString& title,
                      const QString& due, bool overdue);

  std::unique_ptr<QMenu> _menu;
};

}  // namespace tickvale
