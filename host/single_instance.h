#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QVariantMap>

#include <qcoro/qcorotask.h>

#include "host/desktop_id.h"

namespace tickvale {

// One Tickvale per session. The first process owns org.tickvale.Tickvale on the session bus and
// answers org.freedesktop.Application at /org/tickvale/Tickvale; a later launch asks it to come
// forward and ends.
class SingleInstance : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Application")

 public:
  static inline const QString kServiceName = kDesktopId;
  static inline const QString kObjectPath = QStringLiteral("/org/tickvale/Tickvale");
  static inline const QString kQuickAddAction = QStringLiteral("quick-add");
  // Asked by a command that changed the store from another process; shows no window.
  static inline const QString kStoreChangedAction = QStringLiteral("store-changed");

  explicit SingleInstance(QDBusConnection bus, QObject* parent = nullptr);
  ~SingleInstance() override;

  // True when this process is the session's Tickvale; also true without a session bus, when
  // there is nobody to defer to.
  QCoro::Task<bool> claim();

  // Tells the running Tickvale, if any, that another process changed its store. False when none
  // answered within a few seconds.
  bool tellRunningStoreChanged();

  // Asks the running Tickvale to show its window, with the composer for quickAdd, passing on
  // the activation token this launch was given (may be empty). True when it answered.
  QCoro::Task<bool> activateRunning(bool quickAdd, QString activationToken);

  // org.freedesktop.Application, called by other processes.
 public slots:
  Q_SCRIPTABLE void Activate(const QVariantMap& platformData);
  Q_SCRIPTABLE void Open(const QStringList& uris, const QVariantMap& platformData);
  Q_SCRIPTABLE void ActivateAction(const QString& actionName, const QVariantList& parameter,
                                   const QVariantMap& platformData);

 signals:
  // activationToken lets the window come forward; empty when the caller had none.
  void activationRequested(bool focusComposer, const QString& activationToken);
  void storeChanged();

 private:
  QDBusConnection _bus;
  bool _registered = false;
};

}  // namespace tickvale
