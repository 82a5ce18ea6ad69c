/*
 * Renders a due moment for display in Russian, English or French. formatWhen combines a day key, a
 * localized date, a 24-hour clock time and the distance from now, which formatRelative words; that
 * function also works on its own with any duration.
 */
#include "core/nlp/due_format.h"

#include <QLocale>

#include <cmath>

namespace tickvale {

namespace {

const QLocale& dateLocale(AppLang lang) {
  static const QLocale kRu(QStringLiteral("ru_RU"));
  static const QLocale kEn(QStringLiteral("en_US"));
  static const QLocale kFr(QStringLiteral("fr_FR"));
  return pickText(lang, kRu, kEn, kFr);
}

// The keys are the same in all languages. A day before today is "other" too.
QString dayKey(QDate dueDate, QDate today) {
  if (dueDate == today) return QStringLiteral("today");
  if (dueDate == today.addDays(1)) return QStringLiteral("tomorrow");
  return QStringLiteral("other");
}

QString formattedDate(const QDateTime& due, AppLang lang) {
  const QString date = dateLocale(lang).toString(due, QStringLiteral("ddd, d MMMM"));
  // An empty localized date is replaced by digits, such as 05.11.
  return date.isEmpty() ? due.toString(QStringLiteral("dd.MM")) : date;
}

}  // namespace

FormattedWhen formatWhen(const QDateTime& due, AppLang lang, const QDateTime& now) {
  return {dayKey(due.date(), now.date()), formattedDate(due, lang),
          due.toString(QStringLiteral("HH:mm")),
          formatRelative(std::chrono::milliseconds(now.msecsTo(due)), lang)};
}

QString formatRelative(std::chrono::milliseconds duration, AppLang lang) {
  if (duration.count() < 0) {
    return pickText(lang, QStringLiteral("просрочено"), QStringLiteral("overdue"),
                    QStringLiteral("en retard"));
  }
  const qint64 seconds = std::chrono::duration_cast<std::chrono::seconds>(duration).count();
  // Rounds up, so 1 second shows as 1 minute and 61 seconds as 2; under one second gives 0.
  const qint64 minutes = seconds / 60 + (seconds % 60 != 0);
  if (minutes < 60) {
    return pickText(lang, QStringLiteral("через %1 мин"), QStringLiteral("in %1 min"),
                    QStringLiteral("dans %1 min"))
        .arg(minutes);
  }
  const qint64 hours = minutes / 60;
  const qint64 rest = minutes % 60;
  if (hours >= 24) {
    // Rounds whole hours to the nearest day and ignores leftover minutes: 35 hours give 1 day, 36
    // hours (1.5) give 2.
    const auto days = qint64(std::llround(double(hours) / 24.0));
    return pickText(lang, QStringLiteral("через %1 дн."), QStringLiteral("in %1 d"),
                    QStringLiteral("dans %1 j"))
        .arg(days);
  }
  if (rest != 0) {
    return pickText(lang, QStringLiteral("через %1 ч %2 мин"), QStringLiteral("in %1 h %2 m"),
                    QStringLiteral("dans %1 h %2 min"))
        .arg(hours)
        .arg(rest);
  }
  return pickText(lang, QStringLiteral("через %1 ч"), QStringLiteral("in %1 h"),
                  QStringLiteral("dans %1 h"))
      .arg(hours);
}

}  // namespace tickvale
