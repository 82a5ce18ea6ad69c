/*
 * Ties a status to the release it was judged on. The factories that take an UpdateInfo store it
 * beside their status, while error() goes through the default constructor, so info() is empty
 * exactly when the status is error.
 */
#pragma once

#include <optional>

#include "core/update/update_info.h"

namespace tickvale {

enum class UpdateStatus { upToDate, updateAvailable, error };

// The outcome of one update check; an error carries no release and no reason.
class UpdateCheckResult {
 public:
  UpdateCheckResult() = default;

  static UpdateCheckResult upToDate(UpdateInfo info) {
    return UpdateCheckResult(UpdateStatus::upToDate, std::move(info));
  }
  static UpdateCheckResult updateAvailable(UpdateInfo info) {
    return UpdateCheckResult(UpdateStatus::updateAvailable, std::move(info));
  }
  static UpdateCheckResult error() { return UpdateCheckResult(); }

  UpdateStatus status() const { return _status; }
  const std::optional<UpdateInfo>& info() const { return _info; }

 private:
  UpdateCheckResult(UpdateStatus status, UpdateInfo info)
      : _status(status), _info(std::move(info)) {}

  // Starting at error means a default-constructed result can't pass for a completed check.
  UpdateStatus _status = UpdateStatus::error;
  std::optional<UpdateInfo> _info;
};

}  // namespace tickvale
