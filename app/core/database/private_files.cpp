/*
 * Creates directories and files through POSIX calls that take the owner-only mode at creation, so
 * no wider mode has to be narrowed afterwards.
 */
#include "core/database/private_files.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>
#include <vector>

namespace tickvale {
namespace {

std::filesystem::path toNativePath(const QString& path) {
  return std::filesystem::path(QFile::encodeName(path).toStdString());
}

[[noreturn]] void throwErrno(const char* what, const std::filesystem::path& path) {
  throw std::system_error(errno, std::generic_category(), std::string(what) + " " + path.string());
}

}  // namespace

void createPrivateDirectories(const QString& dir) {
  std::vector<std::filesystem::path> missing;
  for (auto path = toNativePath(dir).lexically_normal(); !path.empty(); path = path.parent_path()) {
    if (std::filesystem::exists(path)) break;
    missing.push_back(path);
    // The root is its own parent, so without this stop the walk would not end.
    if (path == path.parent_path()) break;
  }
  // Parents come last in the list: for /a/b/c with only /a present it holds /a/b/c, /a/b, and is
  // created backwards.
  for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
    // Another process may have created the directory since the check, which is fine.
    if (::mkdir(it->c_str(), 0700) != 0 &&
        !(errno == EEXIST && std::filesystem::is_directory(*it))) {
      throwErrno("cannot create directory", *it);
    }
  }
}

void createPrivateFileIfMissing(const QString& path) {
  const auto native = toNativePath(path);
  const int fd = ::open(native.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd >= 0) {
    ::close(fd);
    return;
  }
  if (errno != EEXIST) throwErrno("cannot create file", native);
}

}  // namespace tickvale
