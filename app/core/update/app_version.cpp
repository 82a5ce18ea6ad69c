/*
 * Turns version texts into lists of numbers and compares them part by part, with the build number
 * deciding between equal versions.
 */
#include "core/update/app_version.h"

#include <QRegularExpression>

#include <algorithm>
#include <vector>

namespace tickvale {
namespace {

bool isAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// The value of the part's first run of digits; 0 when it has none or the run does not fit.
std::int64_t leadingNumber(QStringView part) {
  // "rc12b3" gives 12: letters before the run are skipped and what follows it is left out.
  const auto begin = std::find_if(part.begin(), part.end(), isAsciiDigit);
  const auto end = std::find_if_not(begin, part.end(), isAsciiDigit);
  bool fits = false;
  const qlonglong value = QStringView(begin, end).toLongLong(&fits);
  return fits ? value : 0;
}

// "v1.2.0-beta" gives 1, 2, 0: the v goes first, then everything from the first + or - on.
std::vector<std::int64_t> versionNumbers(const QString& text) {
  QStringView rest = QStringView(text).trimmed();
  if (rest.startsWith(u'v', Qt::CaseInsensitive)) rest = rest.mid(1);
  const auto suffix =
      std::find_if(rest.begin(), rest.end(), [](QChar c) { return c == u'+' || c == u'-'; });
  rest = QStringView(rest.begin(), suffix);

  std::vector<std::int64_t> numbers;
  for (QStringView part : rest.split(u'.')) numbers.push_back(leadingNumber(part));
  return numbers;
}

}  // namespace

int compareVersions(const QString& a, const QString& b) {
  const std::vector<std::int64_t> left = versionNumbers(a);
  const std::vector<std::int64_t> right = versionNumbers(b);
  const std::size_t length = std::max(left.size(), right.size());
  for (std::size_t i = 0; i < length; ++i) {
    // Missing parts count as 0, so 1.2 equals 1.2.0; parts compare as numbers, so 1.10 is above
    // 1.9.
    const std::int64_t x = i < left.size() ? left[i] : 0;
    const std::int64_t y = i < right.size() ? right[i] : 0;
    if (x != y) return x < y ? -1 : 1;
  }
  return 0;
}

bool isThreePartVersion(const QString& text) {
  static const QRegularExpression pattern(
      QRegularExpression::anchoredPattern(QStringLiteral("[0-9]+\\.[0-9]+\\.[0-9]+")));
  return pattern.match(text).hasMatch();
}

bool AppVersion::isOlderThan(const QString& version, std::int64_t build) const {
  // The argument comes first, so 1 means it is newer: 1.2.0 build 7 is older than 1.2.0 build 8
  // and 1.3.0 build 1, but not than 1.1.9 build 50.
  const int order = compareVersions(version, _version);
  return order == 1 || (order == 0 && _build < build);
}

}  // namespace tickvale
