#pragma once

#include <QGuiApplication>
#include <QKeyEvent>
#include <QQuickItem>
#include <QTest>
#include <QWindow>

#include <functional>

#include "process_events.h"
#include "staged_window.h"
#include "ui_test_support.h"

namespace tickvale::testing {

// The first item under root, root included, that the predicate picks; depth first.
inline QQuickItem* findItem(QQuickItem* root, const std::function<bool(QQuickItem*)>& picks) {
  if (!root) return nullptr;
  if (picks(root)) return root;
  for (QQuickItem* child : root->childItems()) {
    if (QQuickItem* found = findItem(child, picks)) return found;
  }
  return nullptr;
}

inline QQuickItem* namedItem(QQuickItem* root, const QString& name) {
  return findItem(root, [&name](QQuickItem* item) { return item->objectName() == name; });
}

// The card of the reminder on screen, found by its role values.
inline QQuickItem* cardOf(QQuickItem* root, qint64 id) {
  return findItem(root, [id](QQuickItem* item) {
    return item->property("reminderId").toLongLong() == id && item->property("inTrash").isValid() &&
           item->property("buttons").isValid();
  });
}

inline QQuickItem* completionCircleOf(QQuickItem* card) {
  return findItem(card, [](QQuickItem* item) {
    return item->property("completing").isValid() && item->property("inTrash").isValid();
  });
}

// How opaque the item is drawn: its own opacity times that of every item it sits in.
inline qreal effectiveOpacity(const QQuickItem* item) {
  qreal opacity = 1;
  for (; item; item = item->parentItem()) opacity *= item->isVisible() ? item->opacity() : 0;
  return opacity;
}

inline QPoint centreOf(const QQuickItem* item) {
  return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
}

inline void clickOn(QWindow& window, const QQuickItem* item) {
  QTest::mouseClick(&window, Qt::LeftButton, {}, centreOf(item));
}

// Types text as a keyboard would, one key press and release per character.
inline void typeInto(QWindow& window, const QString& text) {
  for (const QChar character : text) {
    const int key = character.toUpper().unicode();
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(character));
    QGuiApplication::sendEvent(&window, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(character));
    QGuiApplication::sendEvent(&window, &release);
  }
}

// Moves the animation clock and the wall clock on together by ms, a frame at a time, so that
// animations and timers both run their course.
inline void runFor(SteppedAnimationDriver& time, int ms) {
  for (int left = ms; left > 0; left -= SteppedAnimationDriver::kFrameMs) {
    time.run(SteppedAnimationDriver::kFrameMs);
    processEventsFor(SteppedAnimationDriver::kFrameMs);
  }
}

// Shows the window, makes it the one that takes the keys, and lets its first frames pass.
inline bool showActive(StagedWindow& window, SteppedAnimationDriver& time) {
  if (!window.showAndWait()) return false;
  window.view().requestActivate();
  if (!processEventsUntil([&] { return window.view().isActive(); })) return false;
  runFor(time, 100);
  return true;
}

}  // namespace tickvale::testing
