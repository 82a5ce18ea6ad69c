#pragma once

#include <memory>

#include <qcoro/qcorotask.h>

#include "core/update/release_package.h"
#include "core/update/update_config.h"
#include "engine/method_channel.h"

namespace tickvale {

// Hands a verified release to the host's updater, one installation at a time. The channel must
// outlive every install it starts; this object need not, as the host may answer after it went.
class AppUpdater {
 public:
  explicit AppUpdater(MethodChannel& channel, UpdateConfig config = UpdateConfig::builtIn());

  bool busy() const { return *_busy; }

  // Completes when the host has taken the installation over. Throws UpdateException: "busy"
  // while another install runs, "version" unless the release is newer than this build and for
  // its platform, the host's own error code when it refuses, "unavailable" when the host has
  // no updater to answer.
  QCoro::Task<> install(ReleasePackage release);

 private:
  MethodChannel& _channel;
  UpdateConfig _config;
  // Shared with the installs under way, which clear it when they end.
  std::shared_ptr<bool> _busy = std::make_shared<bool>(false);
};

}  // namespace tickvale
