/*
 * Reads import files up to a size limit and replaces export files through a temporary file. The
 * write goes in a fixed order: fill and flush the temporary file, rename it over the target, then
 * flush the directory.
 */
#include "core/ical/ical_file.h"

#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>

#include "core/ical/ical_import_error.h"
#include "core/ical/ical_importer.h"

namespace tickvale {
namespace {

[[noreturn]] void throwErrno(const std::string& what) {
  throw std::system_error(errno, std::generic_category(), what);
}

// Closes the descriptor and removes the temporary file unless the rename has taken it.
class TemporaryFile {
 public:
  // The file lies beside the target because rename cannot cross file systems. mkstemp puts the
  // real name into _path in place of the X's.
  explicit TemporaryFile(const std::string& besidePath) : _path(besidePath + ".XXXXXX") {
    _fd = ::mkstemp(_path.data());
    if (_fd < 0) throwErrno("cannot create a temporary file beside " + besidePath);
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  ~TemporaryFile() {
    if (_fd >= 0) ::close(_fd);
    // After the rename the name is no longer ours, so it is left alone.
    if (!_renamed) ::unlink(_path.c_str());
  }

  void write(const QByteArray& bytes) {
    // mkstemp already uses 0600; fchmod states it whatever the platform does.
    if (::fchmod(_fd, 0600) != 0) throwErrno("cannot restrict " + _path);
    // A call may take fewer bytes than offered: if 10 of 25 are written, the next round offers 15
    // from offset 10.
    for (qsizetype written = 0; written < bytes.size();) {
      const ssize_t n = ::write(_fd, bytes.constData() + written, size_t(bytes.size() - written));
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) throwErrno("cannot write " + _path);
      written += n;
    }
    if (::fsync(_fd) != 0) throwErrno("cannot flush " + _path);
    const int fd = _fd;
    // Cleared before the close, so that the destructor does not close the same number again if
    // this close fails.
    _fd = -1;
    if (::close(fd) != 0) throwErrno("cannot close " + _path);
  }

  void renameTo(const std::string& path) {
    if (::rename(_path.c_str(), path.c_str()) != 0) throwErrno("cannot replace " + path);
    _renamed = true;
  }

 private:
  std::string _path;
  int _fd = -1;
  bool _renamed = false;
};

// The rename is on disk only once the directory that holds it is.
void syncDirectory(const std::string& dir) {
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) throwErrno("cannot open " + dir);
  const int synced = ::fsync(fd);
  ::close(fd);
  if (synced != 0) throwErrno("cannot flush " + dir);
}

}  // namespace

QByteArray readIcalFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) throw IcalImportError(IcalImportErrorCode::cannotRead);
  // A pipe hands its bytes over in parts.
  QByteArray bytes;
  while (bytes.size() <= IcalImporter::kMaxBytes) {
    // Asks for one byte more than the limit, which tells a file of exactly 20971520 bytes
    // (accepted) from a larger one.
    const QByteArray part = file.read(IcalImporter::kMaxBytes + 1 - bytes.size());
    if (part.isEmpty()) break;
    bytes += part;
  }
  // read returns an empty array both at the end and on failure; only error() tells them apart.
  if (file.error() != QFileDevice::NoError) throw IcalImportError(IcalImportErrorCode::cannotRead);
  if (bytes.size() > IcalImporter::kMaxBytes) throw IcalImportError(IcalImportErrorCode::tooLarge);
  return bytes;
}

void writeFileAtomically(const QString& path, const QByteArray& bytes) {
  const std::string target = QFile::encodeName(path).toStdString();
  // If a step before the rename throws, its destructor removes the temporary file.
  TemporaryFile temporary(target);
  temporary.write(bytes);
  temporary.renameTo(target);
  syncDirectory(QFile::encodeName(QFileInfo(path).absolutePath()).toStdString());
}

}  // namespace tickvale
