#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>

namespace tickvale {

// Where the home list fades: in over its first 8 pixels, and out towards the chrome that floats
// over its lower part, so cards pass under the composer and the toolbar softly. Positions are
// fractions of the list's height from its top.
class ListFade : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(qreal listHeight READ listHeight WRITE setListHeight NOTIFY changed)
  // How far the chrome reaches up from the list's bottom.
  Q_PROPERTY(qreal chromeHeight READ chromeHeight WRITE setChromeHeight NOTIFY changed)
  // Opaque from here on.
  Q_PROPERTY(qreal fadeInEnd READ fadeInEnd NOTIFY changed)
  // Fading out from here …
  Q_PROPERTY(qreal fadeOutStart READ fadeOutStart NOTIFY changed)
  // … to transparent here.
  Q_PROPERTY(qreal fadeOutEnd READ fadeOutEnd NOTIFY changed)

 public:
  using QObject::QObject;

  qreal listHeight() const { return _listHeight; }
  void setListHeight(qreal height);
  qreal chromeHeight() const { return _chromeHeight; }
  void setChromeHeight(qreal height);
  qreal fadeInEnd() const;
  qreal fadeOutStart() const;
  qreal fadeOutEnd() const;

  // The mask's opacity at a fraction of the height: eleven even stops from the fade's start to
  // its end at (1 − i/10)^1.6, linear between them.
  Q_INVOKABLE qreal opacityAt(qreal fraction) const;

 signals:
  void changed();

 private:
  qreal _listHeight = 0;
  qreal _chromeHeight = 0;
};

}  // namespace tickvale
