#include "ui/home/toast_feed.h"

namespace tickvale {

ToastFeed::ToastFeed(QObject* parent) : QObject(parent) {
  _timer.setSingleShot(true);
  _timer.setInterval(kShownFor);
  connect(&_timer, &QTimer::timeout, this, [this] {
    _shown = false;
    emit changed();
  });
}

void ToastFeed::show(const QString& icon, const QString& text, const QString& tone) {
  _icon = icon;
  _text = text;
  _tone = tone;
  _shown = true;
  ++_seq;
  _timer.start();
  emit changed();
}

}  // namespace tickvale
