/*
 * Turns one menu state into icon, tooltip and menu, and shows them through the bus item or, on X11
 * without a host for it, through a tray icon made on demand. refresh caches the rendered icon and
 * the tooltip; placeX11Icon reads that cache, since it also runs when a tray check reports, with
 * no state at hand. Both routes use the same QMenu, and a click on either ends in activated.
 */
#include "host/status_item.h"

#include <QGuiApplication>
#include <QMenu>

#include "host/x11_tray_colours.h"

namespace tickvale {

StatusItem::StatusItem(QDBusConnection bus, const TrayAvailability& tray, QObject* parent)
    : QObject(parent),
      _tray(tray),
      _menuExporter(*_menu.menu(), bus),
      _notifierItem(bus, DBusMenuExporter::kPath) {
  connect(&_notifierItem, &StatusNotifierItem::activated, this, &StatusItem::activated);
  connect(&_notifierItem, &StatusNotifierItem::contextMenuRequested, this,
          [this](const QPoint& position) { _menu.menu()->popup(position); });
  connect(&tray, &TrayAvailability::checked, this, &StatusItem::placeX11Icon);
}

StatusItem::~StatusItem() = default;

QString StatusItem::toolTip(const QString& title, std::int64_t activeCount) {
  // With the title Tickvale, a count of 3 gives "Tickvale — 3"; 0 or less gives the title alone.
  return activeCount >= 1 ? title + QStringLiteral(" — ") + QString::number(activeCount) : title;
}

void StatusItem::refresh(const MenuState& state) {
  const QString title = state.label(QStringLiteral("appTitle"), QStringLiteral("Tickvale"));
  const TrayIconContent content =
      TrayIconContent::of(state.label(QStringLiteral("menuBarDisplay"), QStringLiteral("both")),
                          state.activeCount, state.overdueCount);
  // The null test makes the first refresh render even when its content equals the default; without
  // it _icon would stay null and placeX11Icon would never show anything.
  const bool iconChanged = content != _iconContent || _icon.isNull();
  if (iconChanged) {
    _iconContent = content;
    _icon = content.render();
    _notifierItem.setIcon(_icon);
  }
  _toolTip = toolTip(title, state.activeCount);
  _notifierItem.setTitle(title);
  _notifierItem.setToolTip(_toolTip);
  _menu.update(state);
  if (_x11Icon && iconChanged) paintX11Icon();
  if (_x11Icon && _x11Icon->toolTip() != _toolTip) _x11Icon->setToolTip(_toolTip);
  placeX11Icon();
}

void StatusItem::placeX11Icon() {
  // Before the first check has finished, isAvailable proves nothing, so the X11 icon waits rather
  // than appearing beside a panel that does have a host.
  const bool wanted = QGuiApplication::platformName() == u"xcb" && _tray.hasChecked() &&
                      !_tray.isAvailable() && !_icon.isNull();
  if (!wanted) {
    _x11Icon.reset();
    return;
  }
  if (_x11Icon) return;
  _x11Icon = std::make_unique<QSystemTrayIcon>();
  _x11Icon->setContextMenu(_menu.menu());
  connect(_x11Icon.get(), &QSystemTrayIcon::activated, this,
          [this](QSystemTrayIcon::ActivationReason reason) {
            if (reason == QSystemTrayIcon::Trigger) emit activated({});
          });
  paintX11Icon();
  _x11Icon->setToolTip(_toolTip);
  _x11Icon->show();
}

void StatusItem::paintX11Icon() {
  // This tray shows the image as given, so it is drawn in the panel's own colour where the
  // panel names one; a themed symbolic icon would stay dark grey on a dark panel.
  _x11Icon->setIcon(_iconContent.renderForX11Tray(x11TrayForeground()));
}

}  // namespace tickvale
