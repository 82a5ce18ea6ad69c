#include "core/update/release_package.h"

#include <QUrl>

#include <sodium.h>

#include <algorithm>
#include <array>
#include <limits>
#include <nlohmann/json.hpp>

#include "core/update/app_version.h"
#include "core/update/update_exception.h"

namespace tickvale {
namespace {

using nlohmann::json;

constexpr std::array kKnownPlatforms = {"windows", "macos", "android", "linux"};
constexpr std::array kNoteLanguages = {AppLang::ru, AppLang::en, AppLang::fr};

[[noreturn]] void fail(const char* code) { throw UpdateException(QString::fromLatin1(code)); }

// nlohmann rejects ill-formed UTF-8 (overlong forms and surrogates included) while parsing.
json parseObject(const QByteArray& utf8) {
  json parsed = json::parse(utf8.begin(), utf8.end(), nullptr, false);
  if (!parsed.is_object()) fail("manifest");
  return parsed;
}

// Standard alphabet with padding; anything else, whitespace included, is refused.
QByteArray decodeBase64(const std::string& text) {
  QByteArray bytes(static_cast<qsizetype>(text.size() / 4 * 3 + 3), Qt::Uninitialized);
  std::size_t length = 0;
  if (sodium_base642bin(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size(), text.data(),
                        text.size(), nullptr, &length, nullptr,
                        sodium_base64_VARIANT_ORIGINAL) != 0) {
    fail("manifest");
  }
  bytes.truncate(static_cast<qsizetype>(length));
  return bytes;
}

void checkSignature(const QByteArray& payload, const QByteArray& signature,
                    const QByteArray& publicKey) {
  if (signature.size() != crypto_sign_BYTES) fail("manifest");
  static const bool sodiumReady = sodium_init() >= 0;
  if (!sodiumReady || publicKey.size() != crypto_sign_PUBLICKEYBYTES ||
      crypto_sign_verify_detached(reinterpret_cast<const unsigned char*>(signature.constData()),
                                  reinterpret_cast<const unsigned char*>(payload.constData()),
                                  static_cast<unsigned long long>(payload.size()),
                                  reinterpret_cast<const unsigned char*>(publicKey.constData())) !=
          0) {
    fail("signature");
  }
}

const std::string& stringField(const json& object, const char* key) {
  const auto it = object.find(key);
  if (it == object.end() || !it->is_string()) fail("manifest");
  return it->get_ref<const std::string&>();
}

QString textField(const json& object, const char* key) {
  return QString::fromStdString(stringField(object, key));
}

// A literal with a fraction or an exponent is a float to nlohmann, so 12.0 is refused here.
std::int64_t integerField(const json& object, const char* key) {
  const auto it = object.find(key);
  if (it == object.end() || !it->is_number_integer()) fail("manifest");
  if (it->is_number_unsigned() &&
      it->get<std::uint64_t>() > std::uint64_t{std::numeric_limits<std::int64_t>::max()}) {
    fail("manifest");
  }
  return it->get<std::int64_t>();
}

bool isSchemaOne(const json& object) {
  const auto it = object.find("schema");
  return it != object.end() && it->is_number() && it->get<double>() == 1.0;
}

bool isKnownPlatform(const QString& platform) {
  return std::any_of(kKnownPlatforms.begin(), kKnownPlatforms.end(),
                     [&](const char* name) { return platform == QLatin1String(name); });
}

bool isLowercaseSha256(const QString& text) {
  return text.size() == 64 && std::all_of(text.begin(), text.end(), [](QChar c) {
           return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f');
         });
}

// Both sides go through URI parsing, so only differences that parsing normalises away (letter
// case of scheme and host, needless percent-encoding) are tolerated.
bool isDownloadAddress(const QString& url, const QString& expected) {
  const QUrl parsed(url, QUrl::StrictMode);
  return parsed.isValid() &&
         parsed.toString(QUrl::FullyEncoded) == QUrl(expected).toString(QUrl::FullyEncoded);
}

std::map<AppLang, QString> readNotes(const json& payload) {
  std::map<AppLang, QString> notes;
  const auto it = payload.find("notes");
  if (it == payload.end() || !it->is_object()) return notes;
  for (AppLang lang : kNoteLanguages) {
    const auto note = it->find(toString(lang).toStdString());
    if (note != it->end() && note->is_string()) {
      notes.emplace(lang, QString::fromStdString(note->get_ref<const std::string&>()));
    }
  }
  return notes;
}

ReleasePackage readRelease(const json& payload, const UpdateConfig& config) {
  const QString platform = textField(payload, "platform");
  const QString version = textField(payload, "version");
  const QString sha256 = textField(payload, "sha256");
  const QString url = textField(payload, "url");
  const std::int64_t build = integerField(payload, "build");
  const std::int64_t size = integerField(payload, "size");

  const QString expectedUrl =
      config.origin + QStringLiteral("/download/updates/") + platform + u'/' + sha256;
  if (!isSchemaOne(payload) || !isKnownPlatform(platform) || platform != config.platform ||
      !isThreePartVersion(version) || build <= 0 || size <= 0 ||
      size > ReleasePackage::kMaxPackageBytes || !isLowercaseSha256(sha256) ||
      !isDownloadAddress(url, expectedUrl)) {
    fail("manifest");
  }
  return ReleasePackage(platform, version, build, readNotes(payload));
}

}  // namespace

ReleasePackage ReleasePackage::verify(const QByteArray& manifest, const UpdateConfig& config) {
  if (manifest.size() > kMaxManifestBytes) fail("manifest");
  const json envelope = parseObject(manifest);
  const QByteArray payload = decodeBase64(stringField(envelope, "payload"));
  const QByteArray signature = decodeBase64(stringField(envelope, "signature"));
  checkSignature(payload, signature, config.publicKey);
  return readRelease(parseObject(payload), config);
}

std::optional<QString> ReleasePackage::notesFor(AppLang lang) const {
  for (AppLang candidate : {lang, AppLang::en, AppLang::ru}) {
    if (const auto it = _notes.find(candidate); it != _notes.end()) return it->second;
  }
  return std::nullopt;
}

}  // namespace tickvale
