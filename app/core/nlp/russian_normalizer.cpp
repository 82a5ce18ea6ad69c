#include "core/nlp/russian_normalizer.h"

#include <functional>

#include "core/nlp/ecma_syntax.h"
#include "core/nlp/plain_quantities.h"
#include "core/nlp/script_presence.h"
#include "core/nlp/word_tables.h"

namespace tickvale {

namespace {

using Replacement = std::function<QString(const RegexMatch&)>;

struct Rewrite {
  QString text;
  // Start offset, in the rewritten text, of every replacement, and the growth of the text
  // before each of them.
  QList<qsizetype> replacementStarts;
};

// Replaces every match; the text between matches is copied unchanged.
Rewrite replaceAll(const QString& text, const EcmaRegex& re, const Replacement& replace) {
  Rewrite result;
  auto it = re.globalMatch(text);
  if (!it.hasNext()) {
    result.text = text;
    return result;
  }
  qsizetype copied = 0;
  while (it.hasNext()) {
    const RegexMatch match = it.next();
    result.text += QStringView(text).sliced(copied, match.capturedStart() - copied);
    result.replacementStarts.append(result.text.size());
    result.text += replace(match);
    copied = match.capturedEnd();
  }
  result.text += QStringView(text).sliced(copied);
  return result;
}

QString replaceAllWith(const QString& text, const EcmaRegex& re, const QString& with) {
  return replaceAll(text, re, [&](const RegexMatch&) { return with; }).text;
}

// «15м позвонить» is in 15 minutes, but «15м кабеля» is 15 metres of cable and «3д модели» 3D
// models: a metre or D followed by a counted noun is a quantity.
bool isQuantityShorthand(const QString& text, const RegexMatch& shorthand) {
  return shorthand.capturedView(2).compare(u"ч", Qt::CaseInsensitive) != 0 &&
         plain_quantities::russianCountedNounFollows(text, shorthand.capturedEnd());
}

QString expandLeadingShorthand(const QString& text) {
  static const EcmaRegex re = ecmaRegex(uR"(^(\d+)\s*(м|ч|д)(?=\s|$))");
  const RegexMatch match = re.match(text);
  if (!match.hasMatch() || isQuantityShorthand(text, match)) return text;
  const QString letter = match.captured(2).toLower();
  const QStringView unit = letter == u"м" ? u"минут" : letter == u"ч" ? u"часов" : u"дней";
  QString expanded = QStringLiteral("через ") + match.captured(1) + u' ';
  expanded += unit;
  expanded += QStringView(text).sliced(match.capturedEnd());
  return expanded;
}

QString rewriteIdioms(QString text, const ScriptPresence& present) {
  struct Idiom {
    EcmaRegex re;
    QString replacement;
    Keywords keyword;
  };
  static const Idiom kIdioms[] = {
      {ecmaRegex(uR"(через\s+пол\s?часа)"), QStringLiteral("через 30 минут"), {u"через"}},
      {ecmaRegex(uR"(через\s+полтора\s+часа)"), QStringLiteral("через 90 минут"), {u"через"}},
      {ecmaRegex(uR"(через\s+час(?![а-яё]))"), QStringLiteral("через 1 час"), {u"через"}},
      {ecmaRegex(uR"(через\s+минуту(?![а-яё]))"), QStringLiteral("через 1 минуту"), {u"через"}},
      {ecmaRegex(uR"(через\s+день(?![а-яё]))"), QStringLiteral("через 1 день"), {u"через"}},
      {ecmaRegex(uR"(через\s+неделю(?![а-яё]))"), QStringLiteral("через 1 неделю"), {u"через"}},
      {ecmaRegex(uR"(через\s+месяц(?![а-яё]))"), QStringLiteral("через 1 месяц"), {u"через"}},
      {ecmaRegex(uR"(послезавтра(?![а-яё]))"), QStringLiteral("через 2 дня"), {u"послезавтра"}},
  };
  for (const Idiom& idiom : kIdioms) {
    if (present.mayHold(idiom.keyword)) {
      text = replaceAllWith(text, idiom.re, idiom.replacement);
    }
  }
  return text;
}

bool isCyrillicLetter(QChar c) {
  const char16_t folded = QChar::toCaseFolded(c.unicode());
  return (folded >= u'а' && folded <= u'я') || folded == u'ё';
}

// «ч» standing as a word of its own, as in «в 8 ч».
bool holdsShortHour(QStringView text) {
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (QChar::toCaseFolded(text[i].unicode()) != u'ч') continue;
    const bool alone = (i == 0 || !isCyrillicLetter(text[i - 1])) &&
                       (i + 1 == text.size() || !isCyrillicLetter(text[i + 1]));
    if (alone) return true;
  }
  return false;
}

QString clockText(int hour, int minute, bool twoDigits) {
  const QString digits = QString::number(hour);
  return QStringLiteral("в ") + (twoDigits ? digits.rightJustified(2, u'0') : digits) + u':' +
         QString::number(minute).rightJustified(2, u'0');
}

// «в семь часов вечера» → «в 19:00», «в 10 ч 30 мин» → «в 10:30»; the hour counts as resolved
// only with a meridiem word.
Rewrite rewriteHours(const QString& text, ExplicitTimeStarts& explicitTimeStarts) {
  static const EcmaRegex re = ecmaRegex(patternFrom(
      {uR"((?<![а-яё])в\s+(\d{1,2}|)", word_tables::alternationInOrder(word_tables::ruHourWords()),
       uR"()\s+(?:час(?:а|ов)|ч)(?![а-яё])\.?(?:\s+([0-5]?\d)\s*(?:минут[аы]?|мин|м)(?![а-яё])\.?)?)",
       uR"((?:\s+(дня|дн[её]м|ночи|утра|вечера))?)"}));
  QList<bool> resolved;
  Rewrite rewrite = replaceAll(text, re, [&](const RegexMatch& match) {
    bool isNumber = false;
    int amount = match.capturedView(1).toInt(&isNumber);
    if (!isNumber)
      amount = word_tables::lookup(word_tables::ruNumbers(), match.capturedView(1)).value_or(1);
    const int minute = match.capturedView(2).toInt();
    const QStringView meridiem = match.capturedView(3);
    resolved.append(!meridiem.isEmpty());
    return clockText(applyRuMeridiem(amount, meridiem), minute, !meridiem.isEmpty());
  });
  for (qsizetype i = 0; i < resolved.size(); ++i) {
    if (resolved[i]) explicitTimeStarts.append(rewrite.replacementStarts[i]);
  }
  return rewrite;
}

// «в час» → «в 13:00», «в час ночи» → «в 01:00»; always resolved. Offsets recorded by the hour
// rewrite move by however much the text before them grew or shrank.
QString rewriteOneOClock(const QString& text, ExplicitTimeStarts& explicitTimeStarts) {
  static const EcmaRegex re =
      ecmaRegex(uR"((?<![а-яё])в\s+час(?![а-яё])(?:\s+(дня|дн[её]м|ночи|утра|вечера))?)");
  QList<qsizetype> sourceStarts;
  QList<qsizetype> growth;
  qsizetype grown = 0;
  Rewrite rewrite = replaceAll(text, re, [&](const RegexMatch& match) {
    const QStringView meridiem = match.capturedView(1);
    const QString replacement =
        clockText(meridiem.isEmpty() ? 13 : applyRuMeridiem(1, meridiem), 0, true);
    grown += replacement.size() - match.capturedLength();
    sourceStarts.append(match.capturedStart());
    growth.append(grown);
    return replacement;
  });
  for (qsizetype& offset : explicitTimeStarts) {
    qsizetype shift = 0;
    for (qsizetype i = 0; i < sourceStarts.size() && sourceStarts[i] < offset; ++i) {
      shift = growth[i];
    }
    offset += shift;
  }
  explicitTimeStarts.append(rewrite.replacementStarts);
  std::sort(explicitTimeStarts.begin(), explicitTimeStarts.end());
  return rewrite.text;
}

}  // namespace

NormalizedInput normalizeRu(const QString& text) {
  QString rewritten = withEmDashes(withValidUtf16(text));
  // Every other rewrite needs a Cyrillic letter.
  const ScriptPresence typed(rewritten);
  if (!typed.cyrillic()) return {rewritten, {}, typed};
  const QString expanded = expandLeadingShorthand(rewritten);
  const ScriptPresence present = expanded == rewritten ? typed : ScriptPresence(expanded);
  rewritten = rewriteIdioms(expanded, present);
  // The idioms write «час» only where it was. «в час» needs it; the other hours may also be
  // written «ч».
  static const Keywords kHour{u"час"};
  const bool hourWord = present.mayHold(kHour);
  if (!hourWord && !holdsShortHour(rewritten)) {
    return {rewritten, {}, rewritten == expanded ? std::optional(present) : std::nullopt};
  }
  NormalizedInput result;
  rewritten = rewriteHours(rewritten, result.explicitTimeStarts).text;
  result.text = hourWord ? rewriteOneOClock(rewritten, result.explicitTimeStarts) : rewritten;
  return result;
}

}  // namespace tickvale
