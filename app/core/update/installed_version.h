#pragma once

#include "core/update/app_version.h"
#include "core/update/update_config.h"

namespace tickvale {

// The installed build from the config's version and build texts. Throws UpdateException
// "version" unless the version has three numeric parts and the build is an integer above 0.
AppVersion readInstalledVersion(const UpdateConfig& config);

}  // namespace tickvale
