#pragma once

#include <QString>

namespace tickvale {

// The store holds the sync key, so whatever it creates on disk is for the owner's eyes only.
// Both throw std::system_error on failure; existing directories and files are left as they are.

// Creates dir and every missing parent, each new one with mode 0700.
void createPrivateDirectories(const QString& dir);

// Creates an empty file with mode 0600 unless path exists already.
void createPrivateFileIfMissing(const QString& path);

}  // namespace tickvale
