/*
 * Holds the one toast and its countdown: show() stores the message and starts the timer, whose
 * timeout drops only the shown flag, leaving text and icon in place, and both announce themselves
 * through changed().
 */
#include "ui/home/toast_feed.h"

namespace tickvale {

ToastFeed::ToastFeed(QObject* parent) : QObject(parent) {
  _timer.setSingleShot(true);
  connect(&_timer, &QTimer::timeout, this, [this] {
    _shown = false;
    emit changed();
  });
}

LineIcon::Glyph ToastFeed::glyph() const {
  if (_icon == u"restore") return LineIcon::Glyph::Restore;
  if (_icon == u"bin" || _icon == u"binCross" || _icon == u"sweep") return LineIcon::Glyph::Bin;
  if (_icon == u"snooze") return LineIcon::Glyph::Clock;
  if (_icon == u"calendarCheck") return LineIcon::Glyph::Calendar;
  if (_icon == u"note" || _icon == u"rename") return LineIcon::Glyph::NotePencil;
  if (_icon == u"error") return LineIcon::Glyph::Close;
  return LineIcon::Glyph::Check;
}

void ToastFeed::show(const QString& icon, const QString& text, const QString& tone,
                     std::chrono::milliseconds shownFor) {
  _icon = icon;
  _text = text;
  _tone = tone;
  _shown = true;
  ++_seq;
  // Restarts a countdown already running, so an earlier toast's timeout cannot hide this one
  // early.
  _timer.start(shownFor);
  emit changed();
}

}  // namespace tickvale
