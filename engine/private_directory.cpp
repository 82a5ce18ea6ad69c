/*
 * Creates the parents first, then the last directory with mkdir, so that its owner-only mode
 * applies from creation.
 */
#include "engine/private_directory.h"

#include <sys/stat.h>

#include <filesystem>

namespace tickvale {

std::error_code makePrivateDirectory(const QString& path) {
  std::filesystem::path directory = std::filesystem::path(path.toStdString()).lexically_normal();
  // A trailing slash, as in a/b/, leaves no filename; the parent path is then a/b.
  if (!directory.has_filename()) directory = directory.parent_path();
  std::error_code error;
  if (directory.has_parent_path()) {
    std::filesystem::create_directories(directory.parent_path(), error);
    if (error) return error;
  }
  if (::mkdir(directory.c_str(), S_IRWXU) == 0) return {};
  // Saved before is_directory, which may change errno.
  const std::error_code mkdirError(errno, std::generic_category());
  if (mkdirError == std::errc::file_exists && std::filesystem::is_directory(directory, error)) {
    return {};
  }
  return mkdirError;
}

}  // namespace tickvale
