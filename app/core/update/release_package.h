#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <map>
#include <optional>

#include "core/i18n/app_lang.h"
#include "core/update/update_config.h"

namespace tickvale {

namespace testing {
struct UnverifiedRelease;
}

// A release offered by the release server. The only way to get one is verify(), so whatever
// the app offers or installs was signed with the trusted key and passed every rule.
class ReleasePackage {
 public:
  static constexpr qsizetype kMaxManifestBytes = 16384;
  static constexpr std::int64_t kMaxPackageBytes = 314572800;

  // Checks a served manifest (UTF-8 bytes) against the config's key, origin and platform.
  // Throws UpdateException "signature" when the Ed25519 signature does not verify and
  // "manifest" for every other fault, with the rule that failed as its reason.
  static ReleasePackage verify(const QByteArray& manifest, const UpdateConfig& config);

  const QString& platform() const { return _platform; }
  const QString& version() const { return _version; }
  std::int64_t build() const { return _build; }
  // Release notes by language, only the languages the manifest has.
  const std::map<AppLang, QString>& notes() const { return _notes; }

  // The notes for the interface language, else the English ones, else the Russian ones.
  std::optional<QString> notesFor(AppLang lang) const;

 private:
  // Tests of what comes after verification make releases without signing a manifest.
  friend struct testing::UnverifiedRelease;

  ReleasePackage(QString platform, QString version, std::int64_t build,
                 std::map<AppLang, QString> notes)
      : _platform(std::move(platform)),
        _version(std::move(version)),
        _build(build),
        _notes(std::move(notes)) {}

  QString _platform;
  QString _version;
  std::int64_t _build;
  std::map<AppLang, QString> _notes;
};

}  // namespace tickvale
