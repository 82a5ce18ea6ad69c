#include "core/feedback/sound_file_extractor.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <sys/stat.h>
#include <unistd.h>

#include <stdexcept>
#include <system_error>

#include "engine/private_directory.h"

namespace tickvale {
namespace {

[[noreturn]] void fail(const QString& what) { throw std::runtime_error(what.toStdString()); }

QByteArray readAsset(const QString& assetPath) {
  QFile asset(assetPath);
  if (!asset.open(QIODevice::ReadOnly))
    fail(assetPath + QStringLiteral(": ") + asset.errorString());
  return asset.readAll();
}

}  // namespace

QString SoundFileExtractor::extract(const QString& assetPath, const QString& fileName) const {
  const QByteArray bytes = readAsset(assetPath);
  _ensurePrivateFolder();
  const QString path = QDir(_folder).filePath(fileName);
  const QFileInfo existing(path);
  if (existing.exists() && existing.size() == bytes.size()) return path;

  // Written aside and renamed into place, so a reader never sees half a file.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
    fail(path + QStringLiteral(": ") + file.errorString());
  }
  return path;
}

void SoundFileExtractor::_ensurePrivateFolder() const {
  if (const std::error_code error = makePrivateDirectory(_folder)) {
    fail(_folder + QStringLiteral(": ") + QString::fromStdString(error.message()));
  }
  // The folder has a fixed name and may sit in a temporary directory shared with other users;
  // one made by somebody else could swap the files the host is asked to play.
  struct stat info {};
  const QByteArray native = QFile::encodeName(_folder);
  if (::lstat(native.constData(), &info) != 0 || !S_ISDIR(info.st_mode) ||
      info.st_uid != ::geteuid() || (info.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
    fail(_folder + QStringLiteral(": not a folder private to this user"));
  }
}

}  // namespace tickvale
