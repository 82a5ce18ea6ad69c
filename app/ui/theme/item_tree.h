#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QQuickItem>

namespace tickvale {

// Where an item sits among the window's items, for QML, which cannot ask an item whether
// another lies inside it.
class ItemTree : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

 public:
  using QObject::QObject;

  // Whether item is ancestor itself or lies somewhere inside it; false for a missing one.
  Q_INVOKABLE static bool holds(const QQuickItem* ancestor, const QQuickItem* item) {
    return ancestor && item && (ancestor == item || ancestor->isAncestorOf(item));
  }
};

}  // namespace tickvale
