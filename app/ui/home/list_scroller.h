#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QPropertyAnimation>
#include <QQuickItem>

#include "ui/home/home_list_model.h"

namespace tickvale {

// Where a scroll should end, in content coordinates of the list.
struct ScrollGeometry {
  // The card's top relative to the viewport's top, and its height.
  qreal cardTop = 0;
  qreal cardHeight = 0;
  qreal offset = 0;
  qreal viewportHeight = 0;
  qreal minOffset = 0;
  qreal maxOffset = 0;
};

// The card's top 20 % down the viewport.
qreal revealOffset(const ScrollGeometry& geometry);
// The least move that shows the whole card between the top and the chrome over the list's
// lower part (bottomCover high); the offset itself when it is already shown.
qreal minimalOffset(const ScrollGeometry& geometry, qreal bottomCover);

// Scrolls the home list to a reminder's card. The section knows every card's row, so a card
// that is not built yet is positioned by row and then scrolled to smoothly. A newer request, or
// the scroller going away, stops a scroll that is still on its way.
class ListScroller : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QQuickItem* view READ view WRITE setView NOTIFY viewChanged)
  Q_PROPERTY(tickvale::HomeListModel* model READ model WRITE setModel NOTIFY modelChanged)
  // The collapsed composer's height: the chrome over the list grows with it.
  Q_PROPERTY(
      qreal composerHeight READ composerHeight WRITE setComposerHeight NOTIFY composerHeightChanged)
  // The desktop's factor of every animation's duration: 0 scrolls in one step.
  Q_PROPERTY(
      qreal durationFactor READ durationFactor WRITE setDurationFactor NOTIFY durationFactorChanged)

 public:
  explicit ListScroller(QObject* parent = nullptr);

  QQuickItem* view() const { return _view; }
  void setView(QQuickItem* view);
  HomeListModel* model() const { return _model; }
  void setModel(HomeListModel* model);
  qreal composerHeight() const { return _composerHeight; }
  void setComposerHeight(qreal height);
  qreal durationFactor() const { return _durationFactor; }
  void setDurationFactor(qreal factor);
  // Grows with every request; a scroll runs on only while it is the latest.
  int generation() const { return _generation; }

  // Brings the card to 20 % down the viewport over 250 ms.
  Q_INVOKABLE void reveal(qint64 reminderId);
  // Moves just enough to show the whole card clear of the chrome, over 320 ms.
  Q_INVOKABLE void bringIntoView(qint64 reminderId);

 signals:
  void viewChanged();
  void modelChanged();
  void composerHeightChanged();
  void durationFactorChanged();

 private:
  void _request(qint64 reminderId, bool minimal);
  void _scroll(qint64 reminderId, int generation, bool minimal);
  QQuickItem* _cardItem(int row) const;
  void _animateTo(qreal offset, int durationMs);

  QPointer<QQuickItem> _view;
  QPointer<HomeListModel> _model;
  qreal _composerHeight = 60;
  qreal _durationFactor = 1;
  int _generation = 0;
  QPropertyAnimation _animation;
};

}  // namespace tickvale
