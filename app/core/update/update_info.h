#pragma once

#include <QString>

#include <optional>

#include "core/update/release_package.h"

namespace tickvale {

// A checked release together with what the update offer shows beside it.
class UpdateInfo {
 public:
  UpdateInfo(ReleasePackage release, QString installedVersion, std::optional<QString> notes)
      : _release(std::move(release)),
        _installedVersion(std::move(installedVersion)),
        _notes(std::move(notes)) {}

  const ReleasePackage& release() const { return _release; }
  const QString& installedVersion() const { return _installedVersion; }
  // Release notes in the interface language (with the English, then Russian fallback).
  const std::optional<QString>& notes() const { return _notes; }
  // Names the offered release: its version and build.
  QString key() const { return _release.version() + u'+' + QString::number(_release.build()); }

 private:
  ReleasePackage _release;
  QString _installedVersion;
  std::optional<QString> _notes;
};

}  // namespace tickvale
