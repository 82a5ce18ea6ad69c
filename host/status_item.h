#pragma once

#include <QObject>
#include <QSystemTrayIcon>

#include "host/menu_state.h"
#include "host/tray_icon_content.h"
#include "host/tray_menu.h"

namespace tickvale {

// The tray icon: its image (symbol and/or active count), its tooltip and its menu. A click on
// the icon itself opens the window, as Linux desktop users expect; the menu opens on the
// context click.
class StatusItem : public QObject {
  Q_OBJECT

 public:
  explicit StatusItem(QObject* parent = nullptr);

  // Brings icon, tooltip and menu in line with state, touching only what changed.
  void refresh(const MenuState& state);

  TrayMenu& menu() { return _menu; }
  const QSystemTrayIcon& trayIcon() const { return _trayIcon; }
  const TrayIconContent& iconContent() const { return _iconContent; }

  // The application's title, followed by " — " and the active count when it is at least 1.
  static QString toolTip(const QString& title, std::int64_t activeCount);

 private:
  QSystemTrayIcon _trayIcon;
  TrayMenu _menu;
  TrayIconContent _iconContent;
};

}  // namespace tickvale
