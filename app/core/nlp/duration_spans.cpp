#include "core/nlp/duration_spans.h"

#include <algorithm>
#include <cmath>

#include "core/nlp/local_calendar.h"
#include "core/nlp/plain_quantities.h"
#include "core/nlp/span_building.h"
#include "core/nlp/word_tables.h"

namespace tickvale {

namespace {

// The amount words of every language; the unit and lead words tell the languages apart.
QString amountAlternation() {
  using namespace word_tables;
  return patternFrom(
      {uR"(\d+(?:[.,]\d+)?|)",
       alternationLongestFirst({ruCountWords(), ruLargerAmounts(), ruAmountsAndAHalf(), enNumbers(),
                                enLargerAmounts(), frNumbers(), frLargerAmounts()})});
}

enum class Groups { captured, uncaptured };

// One amount with its unit; a bare amount glued to "h"/«ч» counts minutes ("2h30"). Captured:
// 1 amount, 2 a half before the unit, 3 the unit, 4 glued minutes, 5 a half after the unit.
QString componentPattern(Groups groups, bool amountRequired) {
  const QStringView open = groups == Groups::captured ? u"(" : u"(?:";
  return patternFrom({u"(?:", open, amountAlternation(), u")", open,
                      uR"(\s+(?:and\s+a\s+half|с\s+половиной))?\s*))", amountRequired ? u"" : u"?",
                      open, word_tables::alternationLongestFirst(word_tables::durationUnits()),
                      u")", open, uR"((?<=[hч])\d{1,2}(?!\d))?)", open,
                      uR"(\s+(?:and\s+a\s+half|et\s+demie?))?(?![а-яёa-zàâçéèêëîïôûùüÿñæœ]))"});
}

// Several components: "2 hours and 30 minutes", «1ч 30м», «2 часа 30 минут».
QString sequencePattern() {
  const QString component = componentPattern(Groups::uncaptured, true);
  return patternFrom({component, uR"((?:\s*,?\s*(?:(?:and|et|и)\s+)?)", component, u")*"});
}

struct Totals {
  double minutes = 0;
  double days = 0;
  qint64 months = 0;
  // The last component counts whole hours, with no minutes glued to it.
  bool endsInHours = false;
};

// More minutes than lie between the years 1 and 9999: any larger amount is as unrepresentable,
// and capping it keeps every product below finite and within a 64-bit integer.
constexpr double kLargestAmount = 1e10;

double amountOf(QStringView text) {
  using namespace word_tables;
  if (text.isEmpty()) return 1;
  if (text[0].isDigit()) {
    return std::min(text.toString().replace(u',', u'.').toDouble(), kLargestAmount);
  }
  if (const std::optional<int> half = lookup(ruAmountsAndAHalf(), text)) return *half + 0.5;
  return lookupAny({ruNumbers(), ruLargerAmounts(), enNumbers(), enLargerAmounts(), frNumbers(),
                    frLargerAmounts()},
                   text)
      .value_or(1);
}

void addComponent(const RegexMatch& part, Totals& totals) {
  const QStringView amountText = part.capturedView(1);
  double amount = amountOf(amountText);
  if (part.capturedLength(2) > 0 || part.capturedLength(5) > 0) amount += 0.5;
  const auto unit =
      DurationUnit(word_tables::lookup(word_tables::durationUnits(), part.capturedView(3))
                       .value_or(int(DurationUnit::minute)));
  totals.endsInHours = unit == DurationUnit::hour && part.capturedLength(4) == 0 &&
                       part.capturedLength(2) + part.capturedLength(5) == 0;
  switch (unit) {
    case DurationUnit::minute:
      totals.minutes += amount;
      break;
    case DurationUnit::quarterHour:
      totals.minutes += 15 * amount;
      break;
    case DurationUnit::halfHour:
      totals.minutes += 30 * amount;
      break;
    case DurationUnit::hour:
      totals.minutes += 60 * amount + part.capturedView(4).toInt();
      break;
    case DurationUnit::day: {
      // Not value_or(amount): that would convert the amount to int, beyond its range too.
      const std::optional<int> idiomatic =
          word_tables::lookup(word_tables::frIdiomaticDayCounts(), amountText);
      totals.days += idiomatic ? double(*idiomatic) : amount;
      break;
    }
    case DurationUnit::week:
      totals.days += 7 * amount;
      break;
    case DurationUnit::fortnight:
      totals.days += 14 * amount;
      break;
    case DurationUnit::month:
      totals.months += qint64(amount);
      break;
    case DurationUnit::year:
      totals.months += 12 * qint64(amount);
      break;
  }
}

// "in 3 hours 15", «через 2 часа 30», « dans 2 heures 10 »: a bare number of minutes right after
// whole hours, unless a unit or a counted thing follows it. Its value and end; none otherwise.
std::optional<std::pair<int, qsizetype>> minutesAfterHours(const QString& text, qsizetype end) {
  static const EcmaRegex re = ecmaRegex(uR"(^\s+(\d{1,2})(?![\d.,:%а-яёa-zàâçéèêëîïôûùüÿñæœ]))");
  const RegexMatch match = re.match(QStringView(text).mid(end));
  if (!match.hasMatch()) return std::nullopt;
  const qsizetype numberEnd = end + match.capturedEnd(1);
  const int minutes = match.capturedView(1).toInt();
  if (minutes < 1 || minutes > 59 || plain_quantities::unitFollows(text, numberEnd) ||
      plain_quantities::countFollows(text, numberEnd)) {
    return std::nullopt;
  }
  return std::pair{minutes, numberEnd};
}

// Days, weeks, months and years name a calendar day, read like «через 3 дня»; minutes and hours
// alone are an exact offset. Amounts too large for the calendar give no moment (an invalid one).
// minutesMayFollow: the amounts end the match, so bare minutes may come right after them.
SpanMatch durationSpan(const QString& text, const RegexMatch& match, QStringView amounts,
                       const QDateTime& now, bool minutesMayFollow) {
  static const EcmaRegex kComponent = ecmaRegex(componentPattern(Groups::captured, false));
  Totals totals;
  for (auto it = kComponent.globalMatch(amounts); it.hasNext();) addComponent(it.next(), totals);
  if (totals.days == 0 && totals.months == 0) {
    const auto trailing = minutesMayFollow && totals.endsInHours
                              ? minutesAfterHours(text, match.capturedEnd())
                              : std::nullopt;
    SpanMatch span = exactSpan(
        match, local_calendar::addElapsedMs(
                   now, std::llround((totals.minutes + (trailing ? trailing->first : 0)) * 60000)));
    if (trailing) {
      span.end = trailing->second;
      span.text = text.mid(span.start, span.length());
    }
    return span;
  }
  const QDateTime day = noonInDays(now, qint64(totals.days));
  return dateSpan(match, totals.months == 0 ? day : addMonths(day, totals.months));
}

}  // namespace

void findDurations(const QString& text, const ScriptPresence& present, const QDateTime& now,
                   SpanCandidates& candidates) {
  static const EcmaRegex kAfterLead = ecmaRegex(
      patternFrom({uR"((?<![а-яёa-zàâçéèêëîïôûùüÿñæœ\d])(?:in|within|dans|d['’]ici|через)\s+()",
                   sequencePattern(), uR"()|(?<![а-яёa-zàâçéèêëîïôûùüÿñæœ\d])через\s+()",
                   word_tables::alternationLongestFirst(word_tables::ruUnitsAlone()), u")"}));
  static const EcmaRegex kFromNow =
      ecmaRegex(patternFrom({uR"((?<![а-яёa-zàâçéèêëîïôûùüÿñæœ\d])()", sequencePattern(),
                             uR"()\s+from\s+(?:now|today)(?![а-яёa-zàâçéèêëîïôûùüÿñæœ\d]))"}));
  static const Keywords kLeads{u"in ", u"dans ", u"ici ", u"через "};
  if (present.mayHold(kLeads)) {
    for (auto it = kAfterLead.globalMatch(text); it.hasNext();) {
      const RegexMatch match = it.next();
      const int group = match.capturedLength(1) > 0 ? 1 : 2;
      candidates.addCandidate(durationSpan(text, match, match.capturedView(group), now, true));
    }
  }
  static const Keywords kFrom{u"from"};
  if (!present.mayHold(kFrom)) return;
  for (auto it = kFromNow.globalMatch(text); it.hasNext();) {
    const RegexMatch match = it.next();
    candidates.addCandidate(durationSpan(text, match, match.capturedView(1), now, false));
  }
}

}  // namespace tickvale
