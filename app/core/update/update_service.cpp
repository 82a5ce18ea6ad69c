/*
 * Runs one update check as a coroutine: read the installed version, fetch the manifest from the
 * configured origin, verify it, then compare the two versions. Each step needs the one before it,
 * and an UpdateException from any of them ends as an error result.
 */
#include "core/update/update_service.h"

#include "core/update/bounded_download.h"
#include "core/update/installed_version.h"
#include "core/update/release_package.h"
#include "core/update/update_exception.h"

namespace tickvale {

UpdateService::UpdateService(UpdateConfig config, UpdateTimeouts timeouts)
    : _config(std::move(config)), _timeouts(timeouts) {
  // Qt 6 follows redirects by default; under the manual policy the manager leaves a redirect reply
  // as it is.
  _network.setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
}

AppVersion UpdateService::installedVersion() const { return readInstalledVersion(_config); }

QCoro::Task<UpdateCheckResult> UpdateService::checkForUpdates(AppLang lang) {
  // A copy in the coroutine frame: a download that completes after the service is gone must not
  // read the service's members.
  const UpdateConfig config = _config;
  try {
    // Read before the request, so a malformed compiled-in version ends the check without any
    // network traffic.
    const AppVersion installed = readInstalledVersion(config);
    const std::optional<QByteArray> manifest = co_await BoundedDownload::get(
        _network, QUrl(config.origin + QStringLiteral("/api/updates/") + config.platform),
        DownloadLimits{.headers = _timeouts.headers,
                       .bodyPause = _timeouts.bodyPause,
                       .maxBodyBytes = ReleasePackage::kMaxManifestBytes});
    if (!manifest) co_return UpdateCheckResult::error();

    const ReleasePackage release = ReleasePackage::verify(*manifest, config);
    UpdateInfo info(release, installed.version(), release.notesFor(lang));
    // Both outcomes carry the release; only the comparison of version and build decides between
    // them.
    co_return installed.isOlderThan(release.version(), release.build())
        ? UpdateCheckResult::updateAvailable(std::move(info))
        : UpdateCheckResult::upToDate(std::move(info));
  } catch (const UpdateException&) {
    co_return UpdateCheckResult::error();
  }
}

}  // namespace tickvale
