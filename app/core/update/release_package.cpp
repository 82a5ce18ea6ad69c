/*
 * Turns a signed manifest into a ReleasePackage or throws UpdateException. verify() takes the
 * envelope apart, checks the signature over the decoded payload bytes, and only then parses these
 * as JSON and holds the fields against the configuration. The field helpers throw through
 * require(), so code after a call can rely on the value. Broken rules carry the code "manifest", a
 * signature that does not verify the code "signature".
 */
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

// The code picks what the user is told; the reason names the broken rule for whoever signs or
// checks manifests by hand.
[[noreturn]] void fail(const char* code, const QString& reason) {
  throw UpdateException(QString::fromLatin1(code), reason);
}

// Callers build the rule text even when the check holds, so that expression must not depend on a
// value that may be missing.
void require(bool holds, const QString& rule) {
  if (!holds) fail("manifest", rule);
}

// nlohmann rejects ill-formed UTF-8 (overlong forms and surrogates included) while parsing.
json parseObject(const QByteArray& utf8, const char* what) {
  // With exceptions switched off a parse error gives a discarded value, which is not an object and
  // so fails the check below.
  json parsed = json::parse(utf8.begin(), utf8.end(), nullptr, false);
  require(parsed.is_object(),
          QStringLiteral("the %1 is not a UTF-8 JSON object").arg(QLatin1String(what)));
  return parsed;
}

// The reference points into object and is valid only while that lives.
const std::string& stringField(const json& object, const char* key) {
  const auto it = object.find(key);
  require(it != object.end() && it->is_string(),
          QStringLiteral("\"%1\" is not a string").arg(QLatin1String(key)));
  return it->get_ref<const std::string&>();
}

QString textField(const json& object, const char* key) {
  return QString::fromStdString(stringField(object, key));
}

// A literal with a fraction or an exponent is a float to nlohmann, so 12.0 is refused here.
std::int64_t integerField(const json& object, const char* key) {
  const auto it = object.find(key);
  // nlohmann counts unsigned values as integers too, so 9223372036854775808 needs the extra
  // comparison, as it does not fit the signed result.
  const bool fits =
      it != object.end() && it->is_number_integer() &&
      !(it->is_number_unsigned() &&
        it->get<std::uint64_t>() > std::uint64_t{std::numeric_limits<std::int64_t>::max()});
  require(fits, QStringLiteral("\"%1\" is not a 64-bit integer").arg(QLatin1String(key)));
  return it->get<std::int64_t>();
}

// Standard alphabet with padding; anything else, whitespace included, is refused.
QByteArray base64Field(const json& object, const char* key) {
  const std::string& text = stringField(object, key);
  // Room for 3 bytes per 4 characters and one group to spare: "QUI=" gets 6 bytes, of which 2 are
  // used.
  QByteArray bytes(static_cast<qsizetype>(text.size() / 4 * 3 + 3), Qt::Uninitialized);
  std::size_t length = 0;
  // No characters to ignore and no end pointer are passed, so decoding fails unless the whole text
  // is consumed.
  require(sodium_base642bin(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size(),
                            text.data(), text.size(), nullptr, &length, nullptr,
                            sodium_base64_VARIANT_ORIGINAL) == 0,
          QStringLiteral("\"%1\" is not padded standard Base64").arg(QLatin1String(key)));
  bytes.truncate(static_cast<qsizetype>(length));
  return bytes;
}

void checkSignature(const QByteArray& payload, const QByteArray& signature,
                    const QByteArray& publicKey) {
  // The verify call takes no signature length and reads crypto_sign_BYTES, so a shorter one must
  // be stopped here.
  require(signature.size() == crypto_sign_BYTES,
          QStringLiteral("the signature is not %1 bytes long").arg(crypto_sign_BYTES));
  // The static runs sodium_init() once; it returns 1 when the library is already initialised, so
  // only a negative value is a failure.
  static const bool sodiumReady = sodium_init() >= 0;
  // The key's length is tested ahead of the call, which reads a fixed number of bytes from it.
  if (!sodiumReady || publicKey.size() != crypto_sign_PUBLICKEYBYTES ||
      crypto_sign_verify_detached(reinterpret_cast<const unsigned char*>(signature.constData()),
                                  reinterpret_cast<const unsigned char*>(payload.constData()),
                                  static_cast<unsigned long long>(payload.size()),
                                  reinterpret_cast<const unsigned char*>(publicKey.constData())) !=
          0) {
    fail("signature", QStringLiteral("the signature does not verify with the public key"));
  }
}

// Unlike integerField(), this takes 1.0 as well as 1.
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
  // Notes are optional: a missing or mistyped one is left out and does not fail the manifest.
  if (it == payload.end() || !it->is_object()) return notes;
  for (AppLang lang : kNoteLanguages) {
    const auto note = it->find(toString(lang).toStdString());
    if (note != it->end() && note->is_string()) {
      notes.emplace(lang, QString::fromStdString(note->get_ref<const std::string&>()));
    }
  }
  return notes;
}

// The rules on the payload's fields, in order; platform, version and build are already read.
void checkFields(const json& payload, const QString& platform, const QString& version,
                 std::int64_t build, const UpdateConfig& config) {
  // These are read before the rules run, so a missing or mistyped field is reported ahead of a
  // wrong value.
  const QString sha256 = textField(payload, "sha256");
  const QString url = textField(payload, "url");
  const std::int64_t size = integerField(payload, "size");

  require(isSchemaOne(payload), QStringLiteral("\"schema\" is not 1"));
  require(isKnownPlatform(platform), QStringLiteral("\"platform\" is not a known platform"));
  require(platform == config.platform,
          QStringLiteral("\"platform\" is not %1").arg(config.platform));
  require(isThreePartVersion(version), QStringLiteral("\"version\" is not three numeric parts"));
  require(build > 0, QStringLiteral("\"build\" is not greater than 0"));
  require(size > 0 && size <= ReleasePackage::kMaxPackageBytes,
          QStringLiteral("\"size\" is not between 1 and %1").arg(ReleasePackage::kMaxPackageBytes));
  // Comes before the address check, since the digest becomes part of the expected address.
  require(isLowercaseSha256(sha256), QStringLiteral("\"sha256\" is not 64 lowercase hex digits"));
  const QString expectedUrl =
      config.origin + QStringLiteral("/download/updates/") + platform + u'/' + sha256;
  require(isDownloadAddress(url, expectedUrl),
          QStringLiteral("\"url\" is not %1").arg(expectedUrl));
}

}  // namespace

ReleasePackage ReleasePackage::verify(const QByteArray& manifest, const UpdateConfig& config) {
  require(manifest.size() <= kMaxManifestBytes,
          QStringLiteral("the manifest is larger than %1 bytes").arg(kMaxManifestBytes));
  const json envelope = parseObject(manifest, "manifest");
  const QByteArray payload = base64Field(envelope, "payload");
  const QByteArray signature = base64Field(envelope, "signature");
  // Nothing inside the payload is read as JSON until this passes. The signature covers the decoded
  // bytes as they stand, so field order and spacing need not be reproduced.
  checkSignature(payload, signature, config.publicKey);

  const json fields = parseObject(payload, "payload");
  const QString platform = textField(fields, "platform");
  const QString version = textField(fields, "version");
  const std::int64_t build = integerField(fields, "build");
  checkFields(fields, platform, version, build, config);
  // Digest, address and size are only checked; the package receives these four values.
  return ReleasePackage(platform, version, build, readNotes(fields));
}

// Falls back from the wanted language to English and then Russian: with notes in Russian only,
// asking for French gives the Russian text. Without a note in any of these there is no value.
std::optional<QString> ReleasePackage::notesFor(AppLang lang) const {
  for (AppLang candidate : {lang, AppLang::en, AppLang::ru}) {
    if (const auto it = _notes.find(candidate); it != _notes.end()) return it->second;
  }
  return std::nullopt;
}

}  // namespace tickvale
