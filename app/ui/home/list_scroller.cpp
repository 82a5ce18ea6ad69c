/*
 * Turns a request for a reminder's card into one animated change of the view's contentY. reveal()
 * and bringIntoView() share _request(), which numbers the request, stops the running animation and
 * waits for a frame. _scroll() then looks up the row, has the card built if needed, measures it
 * and hands the offset from revealOffset() or minimalOffset() to _animateTo(). A request that is
 * no longer the latest, or whose reminder has no row, ends without moving the list.
 */
#include "ui/home/list_scroller.h"

#include <QEasingCurve>
#include <QQuickWindow>
#include <QTimer>

#include <memory>

#include <algorithm>

namespace tickvale {
namespace {

// ListView.Contain: the least jump that builds the card.
constexpr int kPositionContain = 4;
constexpr int kRevealMs = 250;
constexpr int kMinimalMs = 320;
constexpr qreal kTopGap = 12;
constexpr qreal kBottomGap = 16;

// Content shorter than the viewport can put maxOffset below minOffset; std::clamp needs ordered
// bounds, so the upper one is raised.
qreal clamped(const ScrollGeometry& geometry, qreal offset) {
  return std::clamp(offset, geometry.minOffset, std::max(geometry.minOffset, geometry.maxOffset));
}

qreal realProperty(const QObject& object, const char* name) {
  return object.property(name).toReal();
}

}  // namespace

qreal revealOffset(const ScrollGeometry& geometry) {
  return clamped(geometry, geometry.offset + geometry.cardTop - 0.2 * geometry.viewportHeight);
}

qreal minimalOffset(const ScrollGeometry& geometry, qreal bottomCover) {
  // With a viewport of 700 and a cover of 172 the band ends at 512; a card from 480 to 570 then
  // moves the list by 58.
  const qreal bandEnd = geometry.viewportHeight - bottomCover - kBottomGap;
  const qreal cardBottom = geometry.cardTop + geometry.cardHeight;
  if (geometry.cardTop < kTopGap) {
    return clamped(geometry, geometry.offset + geometry.cardTop - kTopGap);
  }
  if (cardBottom > bandEnd) return clamped(geometry, geometry.offset + cardBottom - bandEnd);
  return geometry.offset;
}

ListScroller::ListScroller(QObject* parent) : QObject(parent) {
  _animation.setPropertyName("contentY");
  _animation.setEasingCurve(QEasingCurve::OutCubic);
}

void ListScroller::setView(QQuickItem* view) {
  if (view == _view) return;
  // QPropertyAnimation does not change its target while it runs.
  _animation.stop();
  _view = view;
  _animation.setTargetObject(view);
  emit viewChanged();
}

void ListScroller::setModel(HomeListModel* model) {
  if (model == _model) return;
  _model = model;
  emit modelChanged();
}

void ListScroller::setComposerHeight(qreal height) {
  if (qFuzzyCompare(height, _composerHeight)) return;
  _composerHeight = height;
  emit composerHeightChanged();
}

void ListScroller::reveal(qint64 reminderId) { _request(reminderId, false); }

void ListScroller::bringIntoView(qint64 reminderId) { _request(reminderId, true); }

void ListScroller::_request(qint64 reminderId, bool minimal) {
  const int generation = ++_generation;
  _animation.stop();
  const auto scroll = [this, reminderId, generation, minimal] {
    _scroll(reminderId, generation, minimal);
  };
  QQuickWindow* window = _view ? _view->window() : nullptr;
  // Without a window no frame will come, so the next turn of the event loop stands in for it.
  if (!window) {
    QTimer::singleShot(0, this, scroll);
    return;
  }
  // After the next frame: a tab switch, a reload or a banner that came with the request is laid
  // out by then, so the cards' positions are final.
  auto connection = std::make_shared<QMetaObject::Connection>();
  *connection = connect(window, &QQuickWindow::frameSwapped, this, [connection, scroll] {
    // frameSwapped fires for every frame, so the first call ends the connection. The handle is
    // shared because it exists only after connect() has returned.
    QObject::disconnect(*connection);
    scroll();
  });
  // An idle window may draw nothing by itself, so a frame is asked for.
  window->update();
}

void ListScroller::_scroll(qint64 reminderId, int generation, bool minimal) {
  if (generation != _generation || !_view || !_model) return;
  QMetaObject::invokeMethod(_view, "forceLayout");
  const int row = _model->rowOfReminder(reminderId);
  if (row < 0) return;
  QQuickItem* card = _cardItem(row);
  if (!card) {
    QMetaObject::invokeMethod(_view, "positionViewAtIndex", Q_ARG(int, row),
                              Q_ARG(int, kPositionContain));
    card = _cardItem(row);
    if (!card) return;
  }
  const QQuickItem& view = *_view;
  // Read after the positioning above, which may have moved contentY.
  const qreal offset = realProperty(view, "contentY");
  const qreal origin = realProperty(view, "originY");
  const ScrollGeometry geometry{
      .cardTop = card->y() - offset,
      .cardHeight = card->height(),
      .offset = offset,
      .viewportHeight = view.height(),
      .minOffset = origin - realProperty(view, "topMargin"),
      .maxOffset = origin + realProperty(view, "contentHeight") +
                   realProperty(view, "bottomMargin") - view.height(),
  };
  if (!minimal) {
    _animateTo(revealOffset(geometry), kRevealMs);
    return;
  }
  // A composer of 60 gives 172; one of 30 counts as 44 and gives 156.
  const qreal bottomCover = 72 + std::max<qreal>(_composerHeight, 44) + 40;
  _animateTo(minimalOffset(geometry, bottomCover), kMinimalMs);
}

void ListScroller::setDurationFactor(qreal factor) {
  if (qFuzzyCompare(factor, _durationFactor)) return;
  _durationFactor = factor;
  emit durationFactorChanged();
}

QQuickItem* ListScroller::_cardItem(int row) const {
  QQuickItem* item = nullptr;
  QMetaObject::invokeMethod(_view, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, item), Q_ARG(int, row));
  return item;
}

void ListScroller::_animateTo(qreal offset, int durationMs) {
  if (qFuzzyCompare(offset, realProperty(*_view, "contentY"))) return;
  _animation.setDuration(qRound(durationMs * _durationFactor));
  _animation.setEndValue(offset);
  _animation.start();
}

}  // namespace tickvale
