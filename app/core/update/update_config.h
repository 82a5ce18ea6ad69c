#pragma once

#include <QByteArray>
#include <QString>

namespace tickvale {

// What this build is and whom it trusts for updates. The compiled-in values come from build
// settings; tests make their own with a loopback origin and a throwaway key.
struct UpdateConfig {
  // Release server origin ("https://host[:port]", no trailing slash): the check address and the
  // expected download address both start with it.
  QString origin;
  // Raw 32-byte Ed25519 public key whose private half signs the manifests.
  QByteArray publicKey;
  // This build's platform name in manifests and addresses.
  QString platform;
  // Version text and build number text of this build, checked when read.
  QString installedVersion;
  QString installedBuild;

  static UpdateConfig builtIn();
};

}  // namespace tickvale
