/*
 * Keeps the short-lived signs of a creation. record() sets the flash and the banner and starts a
 * single-shot timer for each; the timers, or closeBanner(), take them away again. The due text is
 * formatted when read, from the stored instant.
 */
#include "ui/composer/creation_feedback.h"

#include "ui/composer/composer_texts.h"
#include "ui/home/home_rules.h"

namespace tickvale {

CreationFeedback::CreationFeedback(const TickvaleAppState& controller, const Clock& clock,
                                   QObject* parent)
    : QObject(parent), _controller(controller), _clock(clock) {
  _flashTimer.setSingleShot(true);
  _flashTimer.setInterval(kFlash);
  connect(&_flashTimer, &QTimer::timeout, this, [this] {
    _flash = false;
    emit changed();
  });
  _bannerTimer.setSingleShot(true);
  _bannerTimer.setInterval(kBanner);
  connect(&_bannerTimer, &QTimer::timeout, this, &CreationFeedback::closeBanner);
}

QString CreationFeedback::bannerHeading() const {
  return ComposerTexts::of(_controller.settings().lang).createdHeading();
}

QString CreationFeedback::bannerAnnouncement() const {
  if (!_banner) return {};
  return ComposerTexts::of(_controller.settings().lang)
      .createdAnnouncement(bannerTitle(), bannerDue());
}

QString CreationFeedback::bannerDue() const {
  if (!_banner) return {};
  return formatDueText(_banner->dueAtMs, _controller.settings().lang, _clock.nowMs());
}

void CreationFeedback::record(qint64 dueAtMs, const QString& title) {
  _flash = true;
  ++_createdCount;
  // Taken before the banner is replaced, so bannerShownChanged() is emitted only when a banner
  // appears, not when one follows another.
  const bool wasShown = bannerShown();
  _banner = Banner{dueAtMs, title};
  // Starting a running timer restarts it, so a second creation gets the full time.
  _flashTimer.start();
  _bannerTimer.start();
  emit changed();
  if (!wasShown) emit bannerShownChanged();
}

void CreationFeedback::closeBanner() {
  if (!_banner) return;
  _banner.reset();
  emit changed();
  emit bannerShownChanged();
}

}  // namespace tickvale
