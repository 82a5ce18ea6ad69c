/*
 * Signs release manifests with a freshly generated key and hands out the matching public key in an
 * updater configuration, so a manifest made here verifies against the config made here. The origin
 * given to the constructor goes into both the config and the download URL, which keeps the two in
 * agreement. Tests edit the JSON payload first and sign it afterwards, so the signature covers the
 * edit.
 */
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "core/update/update_config.h"
#include "release_signer.h"

namespace tickvale::testing {

// A throwaway release key and the manifests it signs for a build 1.4.0 (build 20) on "linux".
class ReleaseFixture {
 public:
  static constexpr const char* kSha256 =
      "9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08";

  explicit ReleaseFixture(QString origin = QStringLiteral("https://releases.example.test"))
      : _origin(std::move(origin)) {}

  const ReleaseSigner& signer() const { return _signer; }
  const QString& origin() const { return _origin; }

  UpdateConfig config() const {
    return UpdateConfig{.origin = _origin,
                        .publicKey = _signer.publicKey(),
                        .platform = QStringLiteral("linux"),
                        .installedVersion = QStringLiteral("1.4.0"),
                        .installedBuild = QStringLiteral("20")};
  }

  // Ends in the same digest that payload() puts under "sha256".
  std::string downloadUrl() const {
    return _origin.toStdString() + "/download/updates/linux/" + kSha256;
  }

  // A payload that passes every rule.
  nlohmann::json payload(const std::string& version = "1.4.0", std::int64_t build = 21) const {
    // Build 21 is one above the installed 20, so the default release counts as an update.
    return {{"schema", 1},          {"platform", "linux"},
            {"version", version},   {"build", build},
            {"size", 52428800},     {"sha256", kSha256},
            {"url", downloadUrl()}, {"notes", {{"ru", "Исправления"}, {"en", "Fixes"}}}};
  }

  QByteArray manifest(const nlohmann::json& payload) const {
    return _signer.manifest(QByteArray::fromStdString(payload.dump()));
  }
  QByteArray manifest(const std::string& version = "1.4.0", std::int64_t build = 21) const {
    return manifest(payload(version, build));
  }

 private:
  // Each fixture generates its own key, so two fixtures refuse each other's manifests.
  ReleaseSigner _signer = ReleaseSigner::generate();
  QString _origin;
};

}  // namespace tickvale::testing
