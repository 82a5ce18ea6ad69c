#pragma once

#include <QString>

#include <system_error>

namespace tickvale {

// Creates path and its missing parents. The last directory, when this call creates it, is
// readable by its owner only, because it holds the user's database and sync key; parents get
// the usual permissions. An existing directory is fine and left as it is.
std::error_code makePrivateDirectory(const QString& path);

}  // namespace tickvale
