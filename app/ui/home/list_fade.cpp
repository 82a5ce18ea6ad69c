/*
 * Turns the list's and the chrome's heights into three fractions, each clamped to start no earlier
 * than the one before, so the fades cannot cross on a short list.
 */
#include "ui/home/list_fade.h"

#include <QtMath>

#include <algorithm>

namespace tickvale {
namespace {

constexpr qreal kEdge = 8;
// How far above the chrome the fade begins.
constexpr qreal kLeadIn = 140;

}  // namespace

void ListFade::setListHeight(qreal height) {
  if (qFuzzyCompare(height, _listHeight)) return;
  _listHeight = height;
  emit changed();
}

void ListFade::setChromeHeight(qreal height) {
  if (qFuzzyCompare(height, _chromeHeight)) return;
  _chromeHeight = height;
  emit changed();
}

qreal ListFade::fadeInEnd() const {
  if (_listHeight <= 0) return 0;
  return std::clamp(kEdge / _listHeight, 0.0, 1.0);
}

qreal ListFade::fadeOutStart() const {
  if (_listHeight <= 0) return 1;
  // A list of 800 under a chrome of 200 fades from (800 − 200 − 140) / 800 = 0.575.
  return std::clamp((_listHeight - _chromeHeight - kLeadIn) / _listHeight, fadeInEnd(), 1.0);
}

qreal ListFade::fadeOutEnd() const {
  if (_listHeight <= 0) return 1;
  return std::clamp((_listHeight - kEdge) / _listHeight, fadeOutStart(), 1.0);
}

qreal ListFade::opacityAt(qreal fraction) const {
  const qreal in = fadeInEnd();
  const qreal start = fadeOutStart();
  const qreal end = fadeOutEnd();
  if (fraction < in) return fraction / in;
  if (fraction <= start) return 1;
  if (fraction >= end) return 0;
  // The returns above leave start below end here, so the division is by more than zero. Halfway,
  // stops is 5 and the opacity is 0.5^1.6, about 0.33.
  const qreal stops = (fraction - start) / (end - start) * 10;
  const qreal stop = std::floor(stops);
  const qreal from = qPow(1 - stop / 10, 1.6);
  const qreal to = qPow(std::max(0.0, 1 - (stop + 1) / 10), 1.6);
  return from + (to - from) * (stops - stop);
}

}  // namespace tickvale
