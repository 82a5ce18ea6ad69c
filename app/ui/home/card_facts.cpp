/*
 * Works out the texts and flags of one card for a given moment. CardFacts::of first fills in what
 * is shown, then builds the spoken sentence and the circle's name from it, so the screen reader
 * text follows the visible one. The time is passed in, so the facts hold for nowMs only and have
 * to be computed again as it moves on.
 */
#include "ui/home/card_facts.h"

#include <QDateTime>
#include <QStringList>
#include <QUrl>

#include "core/i18n/app_strings.h"
#include "core/nlp/due_format.h"
#include "ui/home/home_texts.h"

namespace tickvale {
namespace {

constexpr qint64 kUrgentWithinMs = 3'600'000;

QString webAddress(const std::optional<QString>& text) {
  if (!text) return {};
  const QUrl url(text->trimmed(), QUrl::StrictMode);
  const bool web = url.isValid() && !url.host().isEmpty() &&
                   (url.scheme() == u"http" || url.scheme() == u"https");
  return web ? url.toString() : QString();
}

CardFacts shownFactsOf(const HomeRow& card, AppLang lang, qint64 nowMs) {
  // The row must hold a reminder; this is not checked.
  const Reminder& reminder = *card.reminder;
  const AppStrings strings = AppStrings::of(lang);
  CardFacts facts;
  facts.title = strings.reminderTitle(reminder.text, reminder.origin);
  if (reminder.origin && !reminder.origin->isEmpty()) {
    facts.originText = strings.originWord() + u' ' + *reminder.origin;
    facts.originUrl = webAddress(reminder.originUrl);
  }
  // Notes stop here, which leaves the due, relative and repeat texts empty and both flags false.
  if (card.cardKind == HomeRow::CardKind::note) return facts;

  const bool completed = card.cardKind == HomeRow::CardKind::completed;
  const bool timed = card.cardKind == HomeRow::CardKind::active;
  facts.overdue = timed && reminder.dueAt <= nowMs;
  // An overdue reminder gives a negative difference and so is urgent too. Due in 59 minutes is
  // urgent, 3,540,000 < 3,600,000; due in exactly 60 is not.
  facts.urgent = timed && reminder.dueAt - nowMs < kUrgentWithinMs;
  facts.dueText = formatDueText(reminder.dueAt, lang, nowMs);
  // Only active cards can be overdue, so a card in the trash keeps its relative text even when its
  // time has passed.
  if (!completed && !facts.overdue) {
    facts.relativeText =
        QStringLiteral("· ") + formatWhen(QDateTime::fromMSecsSinceEpoch(reminder.dueAt), lang,
                                          QDateTime::fromMSecsSinceEpoch(nowMs))
                                   .relative;
  }
  if (!completed && reminder.nagCount > 0) {
    facts.repeatText = HomeTexts::of(lang).repeatCount(reminder.nagCount);
  }
  return facts;
}

// The parts of the card in reading order, joined with commas.
QString spokenTextOf(const CardFacts& facts, HomeRow::CardKind kind, const HomeTexts& texts) {
  // Empty facts are skipped, so no stray commas are spoken.
  QStringList parts{facts.title};
  if (facts.overdue) parts << texts.overdueGroup();
  if (!facts.dueText.isEmpty()) parts << facts.dueText;
  // Written "· in 5 min" under the due line; spoken without the dot.
  if (!facts.relativeText.isEmpty()) parts << facts.relativeText.mid(2);
  if (!facts.repeatText.isEmpty()) parts << facts.repeatText;
  if (!facts.originText.isEmpty()) parts << facts.originText;
  if (kind == HomeRow::CardKind::completed) parts << texts.doneState();
  if (kind == HomeRow::CardKind::trash) parts << texts.inTrashState();
  return parts.join(QStringLiteral(", "));
}

QString circleNameOf(HomeRow::CardKind kind, const HomeTexts& texts) {
  const bool open = kind == HomeRow::CardKind::active || kind == HomeRow::CardKind::note;
  return open ? texts.markDone() : texts.actionLabel(CardButton::Action::Restore);
}

}  // namespace

CardFacts CardFacts::of(const HomeRow& card, AppLang lang, qint64 nowMs) {
  CardFacts facts = shownFactsOf(card, lang, nowMs);
  const HomeTexts texts = HomeTexts::of(lang);
  // Must follow shownFactsOf, as it reads the title and lines filled in there.
  facts.spokenText = spokenTextOf(facts, card.cardKind, texts);
  facts.circleName = circleNameOf(card.cardKind, texts);
  return facts;
}

}  // namespace tickvale
