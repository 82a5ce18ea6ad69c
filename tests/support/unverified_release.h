#pragma once

#include <QString>

#include <cstdint>
#include <map>
#include <utility>

#include "core/update/release_package.h"

namespace tickvale::testing {

// Releases that never went through ReleasePackage::verify(), for tests of what becomes of a
// release once verified: offering it, installing it, choosing its notes. Test code only; the
// app gets every release from verify().
struct UnverifiedRelease {
  static ReleasePackage make(QString platform, QString version, std::int64_t build,
                             std::map<AppLang, QString> notes = {}) {
    return ReleasePackage(std::move(platform), std::move(version), build, std::move(notes));
  }
};

}  // namespace tickvale::testing
