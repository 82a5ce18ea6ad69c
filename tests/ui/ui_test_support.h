#pragma once

#include <QAnimationDriver>
#include <QGuiApplication>
#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>

#include <gtest/gtest.h>

#include <memory>

#include "process_events.h"
#include "ui/ui_module.h"

namespace tickvale::testing {

// Time for every animation of the window, moved only by the test: QML animations and Qt's own
// animations alike advance when it advances, never on their own.
class SteppedAnimationDriver : public QAnimationDriver {
 public:
  static constexpr int kFrameMs = 16;
  // A 200 ms fade and the frame Qt takes to start an animation, with a frame to spare.
  static constexpr int kOneFadeMs = 200 + 2 * kFrameMs;

  SteppedAnimationDriver() { install(); }
  ~SteppedAnimationDriver() override { uninstall(); }

  // Qt adds this to the time at which the driver started, so it counts from that start.
  qint64 elapsed() const override { return _elapsedMs - _startMs; }

  // Moves time on by ms in frame-sized steps, letting queued work run between them.
  void run(int ms) {
    for (int left = ms; left > 0; left -= kFrameMs) {
      _elapsedMs += std::min(left, kFrameMs);
      advance();
      QCoreApplication::processEvents();
    }
  }

 protected:
  void start() override {
    _startMs = _elapsedMs;
    QAnimationDriver::start();
  }

 private:
  qint64 _elapsedMs = 0;
  qint64 _startMs = 0;
};

// A real window on the X server showing one piece of QML that imports the window's module.
class QmlScene {
 public:
  explicit QmlScene(QSize size = {200, 200}) {
    prepareUiModule();
    _view.engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
    _view.setResizeMode(QQuickView::SizeRootObjectToView);
    _view.resize(size);
  }

  // Builds the QML as the window's content; the errors fail the calling test.
  QQuickItem* load(const QByteArray& qml, const QVariantMap& properties = {}) {
    QQmlComponent component(_view.engine());
    component.setData("import QtQuick\nimport Tickvale.Ui\n" + qml, QUrl("qrc:/scene.qml"));
    _root.reset(qobject_cast<QQuickItem*>(component.createWithInitialProperties(properties)));
    EXPECT_TRUE(_root) << component.errorString().toStdString();
    if (!_root) return nullptr;
    _root->setParentItem(_view.contentItem());
    _root->setSize(_view.size());
    return _root.get();
  }

  // Shows the window and makes it the active one, so pointer and keys reach it as a user's do.
  bool show() {
    _view.show();
    _view.requestActivate();
    return processEventsUntil([this] { return _view.isExposed() && _view.isActive(); });
  }

  QQuickItem* find(const char* objectName) const {
    return _root ? _root->findChild<QQuickItem*>(QString::fromLatin1(objectName)) : nullptr;
  }

  QImage grab() { return _view.grabWindow(); }
  QQuickView& view() { return _view; }

 private:
  QQuickView _view;
  std::unique_ptr<QQuickItem> _root;
};

}  // namespace tickvale::testing
