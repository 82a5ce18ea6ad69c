#pragma once

#include <QNetworkAccessManager>

#include <chrono>

#include <qcoro/qcorotask.h>

#include "core/i18n/app_lang.h"
#include "core/update/app_version.h"
#include "core/update/update_check_result.h"
#include "core/update/update_config.h"

namespace tickvale {

struct UpdateTimeouts {
  std::chrono::milliseconds headers{10000};
  std::chrono::milliseconds bodyPause{10000};
};

// Asks the release server whether a newer signed release of this build exists.
class UpdateService {
 public:
  explicit UpdateService(UpdateConfig config = UpdateConfig::builtIn(),
                         UpdateTimeouts timeouts = {});

  // Never throws: any failure (transport, time limit, manifest, installed version) is
  // reported as status error.
  QCoro::Task<UpdateCheckResult> checkForUpdates(AppLang lang);

  // Throws UpdateException "version" when the compiled-in version or build is malformed.
  AppVersion installedVersion() const;

 private:
  UpdateConfig _config;
  UpdateTimeouts _timeouts;
  QNetworkAccessManager _network;
};

}  // namespace tickvale
