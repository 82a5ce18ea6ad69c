#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>
#include <QTimer>

#include <chrono>

namespace tickvale {

// The transient bar at the bottom of the window for the controller's messages; it closes by
// itself after a few seconds, and a new message replaces the one shown.
class MessageFeed : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Messages come from the controller")
  Q_PROPERTY(bool shown READ shown NOTIFY changed)
  Q_PROPERTY(QString text READ text NOTIFY changed)

 public:
  static constexpr std::chrono::milliseconds kShownFor{4'000};

  explicit MessageFeed(QObject* parent = nullptr);

  bool shown() const { return _shown; }
  const QString& text() const { return _text; }

  void show(const QString& text);
  Q_INVOKABLE void close();

 signals:
  void changed();

 private:
  QTimer _timer;
  bool _shown = false;
  QString _text;
};

}  // namespace tickvale
