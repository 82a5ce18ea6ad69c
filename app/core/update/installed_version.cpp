/*
 * Checks the configured version and build texts and makes an AppVersion of them.
 */
#include "core/update/installed_version.h"

#include <QRegularExpression>

#include "core/update/update_exception.h"

namespace tickvale {

AppVersion readInstalledVersion(const UpdateConfig& config) {
  static const QRegularExpression digitsOnly(QRegularExpression::anchoredPattern("[0-9]+"));
  bool fits = false;
  const qlonglong build = config.installedBuild.toLongLong(&fits);
  // toLongLong() also accepts signs and surrounding spaces, so the pattern is needed to refuse
  // "+7"; fits refuses digits beyond the 64-bit range.
  if (!digitsOnly.match(config.installedBuild).hasMatch() || !fits || build <= 0 ||
      !isThreePartVersion(config.installedVersion)) {
    throw UpdateException(QStringLiteral("version"));
  }
  return AppVersion(config.installedVersion, build);
}

}  // namespace tickvale
