#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>
#include <QTimer>

#include <chrono>

#include "ui/effects/line_icon.h"

namespace tickvale {

// The one toast of the home screen: a short message that leaves by itself after 1.7 s. A new
// toast replaces the one on screen at once; its number grows with every toast, so the same text
// twice is two toasts.
class ToastFeed : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("The toast is raised by the home screen")
  Q_PROPERTY(bool shown READ shown NOTIFY changed)
  Q_PROPERTY(QString text READ text NOTIFY changed)
  // "check", "snooze", "calendarCheck", "restore", "note", "rename", "bin", "binCross",
  // "sweep" or "error".
  Q_PROPERTY(QString icon READ icon NOTIFY changed)
  // The line icon drawn for it.
  Q_PROPERTY(tickvale::LineIcon::Glyph glyph READ glyph NOTIFY changed)
  // "success", "accent" or "danger": which palette colour it wears.
  Q_PROPERTY(QString tone READ tone NOTIFY changed)
  Q_PROPERTY(int seq READ seq NOTIFY changed)

 public:
  static constexpr std::chrono::milliseconds kShownFor{1'700};
  // For a toast of several lines, or one that explains a failure.
  static constexpr std::chrono::milliseconds kReadingTime{4'000};

  explicit ToastFeed(QObject* parent = nullptr);

  bool shown() const { return _shown; }
  const QString& text() const { return _text; }
  const QString& icon() const { return _icon; }
  LineIcon::Glyph glyph() const;
  const QString& tone() const { return _tone; }
  int seq() const { return _seq; }

  void show(const QString& icon, const QString& text, const QString& tone,
            std::chrono::milliseconds shownFor = kShownFor);

 signals:
  void changed();

 private:
  QTimer _timer;
  bool _shown = false;
  QString _text;
  QString _icon;
  QString _tone;
  int _seq = 0;
};

}  // namespace tickvale
