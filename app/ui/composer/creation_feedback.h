#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QTimer>

#include <chrono>
#include <optional>

#include "controller/tickvale_app_state.h"
#include "engine/clock.h"

namespace tickvale {

// What the screen shows after a creation: the composer's success flash for 900 ms, a new
// success burst, and the banner with the new reminder's title and due time for 5 seconds.
// A second creation replaces the banner and starts its 5 seconds again.
class CreationFeedback : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("The feedback of a creation belongs to the home screen")
  Q_PROPERTY(bool flash READ flash NOTIFY changed)
  // Grows with every creation: each value plays the burst and the banner's pop anew.
  Q_PROPERTY(int createdCount READ createdCount NOTIFY changed)
  Q_PROPERTY(bool bannerShown READ bannerShown NOTIFY bannerShownChanged)
  Q_PROPERTY(QString bannerHeading READ bannerHeading NOTIFY changed)
  Q_PROPERTY(QString bannerTitle READ bannerTitle NOTIFY changed)
  Q_PROPERTY(QString bannerDue READ bannerDue NOTIFY changed)
  // The banner as one sentence, for screen readers.
  Q_PROPERTY(QString bannerAnnouncement READ bannerAnnouncement NOTIFY changed)

 public:
  static constexpr std::chrono::milliseconds kFlash{900};
  static constexpr std::chrono::milliseconds kBanner{5'000};

  CreationFeedback(const TickvaleAppState& controller, const Clock& clock,
                   QObject* parent = nullptr);

  bool flash() const { return _flash; }
  int createdCount() const { return _createdCount; }
  bool bannerShown() const { return _banner.has_value(); }
  QString bannerHeading() const;
  QString bannerTitle() const { return _banner ? _banner->title : QString(); }
  QString bannerDue() const;
  QString bannerAnnouncement() const;

  void record(qint64 dueAtMs, const QString& title);
  // The banner's close button; the 5-second timer runs on and finds nothing to clear.
  Q_INVOKABLE void closeBanner();

 signals:
  void changed();
  void bannerShownChanged();

 private:
  struct Banner {
    qint64 dueAtMs = 0;
    QString title;
  };

  const TickvaleAppState& _controller;
  const Clock& _clock;
  QTimer _flashTimer;
  QTimer _bannerTimer;
  bool _flash = false;
  int _createdCount = 0;
  std::optional<Banner> _banner;
};

}  // namespace tickvale
