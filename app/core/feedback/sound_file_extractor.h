#pragma once

#include <QString>

#include <utility>

namespace tickvale {

// Copies packaged sounds into a folder on disk, where the host can play them by path.
class SoundFileExtractor {
 public:
  explicit SoundFileExtractor(QString folder) : _folder(std::move(folder)) {}

  // Copies the resource at assetPath to fileName in the folder, creating the folder when
  // missing, and returns the copy's path. A file already there with the asset's length is
  // taken as is. Throws std::runtime_error saying what failed.
  QString extract(const QString& assetPath, const QString& fileName) const;

 private:
  void _ensurePrivateFolder() const;

  QString _folder;
};

}  // namespace tickvale
