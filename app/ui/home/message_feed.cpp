/*
 * Holds one message and its visibility; the timer and a user's dismissal both end in close(),
 * which does nothing when already closed.
 */
#include "ui/home/message_feed.h"

namespace tickvale {

MessageFeed::MessageFeed(QObject* parent) : QObject(parent) {
  _timer.setSingleShot(true);
  _timer.setInterval(kShownFor);
  connect(&_timer, &QTimer::timeout, this, &MessageFeed::close);
}

void MessageFeed::show(const QString& text) {
  _text = text;
  _shown = true;
  // Restarts a running countdown.
  _timer.start();
  emit changed();
}

void MessageFeed::close() {
  if (!_shown) return;
  _shown = false;
  _timer.stop();
  emit changed();
}

}  // namespace tickvale
