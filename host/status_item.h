#pragma once

#include <QDBusConnection>
#include <QIcon>
#include <QObject>
#include <QSystemTrayIcon>

#include <memory>

#include "host/dbus_menu_exporter.h"
#include "host/menu_state.h"
#include "host/status_notifier_item.h"
#include "host/tray_availability.h"
#include "host/tray_icon_content.h"
#include "host/tray_menu.h"

namespace tickvale {

// The tray icon: its image (symbol and/or active count), its tooltip and its menu. It is
// published as a StatusNotifierItem, which every panel that starts, now or later, picks up;
// on X11 without such a panel it docks into the older X11 tray instead. A click on the icon
// itself opens the window, as Linux desktop users expect; the menu opens on the context click.
class StatusItem : public QObject {
  Q_OBJECT

 public:
  StatusItem(QDBusConnection bus, const TrayAvailability& tray, QObject* parent = nullptr);
  ~StatusItem() override;

  // Brings icon, tooltip and menu in line with state, touching only what changed.
  void refresh(const MenuState& state);

  TrayMenu& menu() { return _menu; }
  const TrayIconContent& iconContent() const { return _iconContent; }
  const QIcon& icon() const { return _icon; }
  const QString& toolTip() const { return _toolTip; }
  const StatusNotifierItem& notifierItem() const { return _notifierItem; }
  // Null unless the icon sits in the X11 tray.
  const QSystemTrayIcon* x11Icon() const { return _x11Icon.get(); }
  // The activation token of the panel click that chose a menu row, where the panel gave one.
  QString takeActivationToken() { return _notifierItem.takeActivationToken(); }

  // The application's title, followed by " — " and the active count when it is at least 1.
  static QString toolTip(const QString& title, std::int64_t activeCount);

 signals:
  // A click on the icon, with the activation token the panel gave for it, if any.
  void activated(const QString& activationToken);

 private:
  // The X11 tray is the fallback for as long as no StatusNotifierItem host is there: toolkits
  // choose between the two only once per process, so it is made and dropped here.
  void placeX11Icon();
  void paintX11Icon();

  const TrayAvailability& _tray;
  TrayMenu _menu;
  DBusMenuExporter _menuExporter;
  StatusNotifierItem _notifierItem;
  std::unique_ptr<QSystemTrayIcon> _x11Icon;
  TrayIconContent _iconContent;
  QIcon _icon;
  QString _toolTip;
};

}  // namespace tickvale
