#pragma once

#include <QString>

#include <cstdint>

namespace tickvale {

// -1, 0 or 1 as version text a is lower than, equal to or higher than b. Lenient on purpose:
// a leading "v", a "-beta" or "+7" suffix and non-numeric parts are tolerated, so any two texts
// compare.
int compareVersions(const QString& a, const QString& b);

// True when text is three dot-separated runs of ASCII digits and nothing else.
bool isThreePartVersion(const QString& text);

// The installed build: a three-part version and a build number greater than 0.
class AppVersion {
 public:
  AppVersion(QString version, std::int64_t build) : _version(std::move(version)), _build(build) {}

  const QString& version() const { return _version; }
  std::int64_t build() const { return _build; }

  // True when (version, build) is a newer release than this one; a higher build of the same
  // version counts as newer.
  bool isOlderThan(const QString& version, std::int64_t build) const;

 private:
  QString _version;
  std::int64_t _build;
};

}  // namespace tickvale
