#include "host/status_item.h"

#include <QMenu>

namespace tickvale {

StatusItem::StatusItem(QObject* parent) : QObject(parent) {
  _trayIcon.setContextMenu(_menu.menu());
  connect(&_trayIcon, &QSystemTrayIcon::activated, this,
          [this](QSystemTrayIcon::ActivationReason reason) {
            if (reason == QSystemTrayIcon::Trigger) emit _menu.openWindowChosen();
          });
}

QString StatusItem::toolTip(const QString& title, std::int64_t activeCount) {
  return activeCount >= 1 ? title + QStringLiteral(" — ") + QString::number(activeCount) : title;
}

void StatusItem::refresh(const MenuState& state) {
  const QString title = state.label(QStringLiteral("appTitle"), QStringLiteral("Tickvale"));
  const TrayIconContent content =
      TrayIconContent::of(state.label(QStringLiteral("menuBarDisplay"), QStringLiteral("both")),
                          state.activeCount, state.overdueCount);
  if (content != _iconContent || _trayIcon.icon().isNull()) {
    _iconContent = content;
    _trayIcon.setIcon(content.render());
  }
  const QString tip = toolTip(title, state.activeCount);
  if (tip != _trayIcon.toolTip()) _trayIcon.setToolTip(tip);
  _menu.update(state);
  _trayIcon.show();
}

}  // namespace tickvale
