#pragma once

namespace tickvale {

// Stages an installation reports while it runs.
enum class UpdateStage { downloading, verifying, preparing, restarting };

}  // namespace tickvale
