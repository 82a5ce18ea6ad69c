#include "core/update/update_config.h"

// The build number is a bare token on the compiler's command line; reading it as text lets a
// malformed value fail the version check instead of the compilation.
#define TICKVALE_TOKEN_TEXT(x) #x
#define TICKVALE_EXPANDED_TEXT(x) TICKVALE_TOKEN_TEXT(x)

namespace tickvale {

UpdateConfig UpdateConfig::builtIn() {
  return UpdateConfig{
      .origin = QStringLiteral(TICKVALE_RELEASE_ORIGIN),
      .publicKey = QByteArray::fromBase64(QByteArrayLiteral(TICKVALE_RELEASE_PUBLIC_KEY)),
      .platform = QStringLiteral("linux"),
      .installedVersion = QStringLiteral(TICKVALE_VERSION),
      .installedBuild = QStringLiteral(TICKVALE_EXPANDED_TEXT(TICKVALE_BUILD)),
  };
}

}  // namespace tickvale
