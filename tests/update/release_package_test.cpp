/*
 * Feeds signed, damaged and forged manifests to ReleasePackage::verify() and compares the error
 * code with the expected one. Small helpers build the envelope by hand or edit a payload before
 * the fixture signs it, so a case can break one rule while the others still hold. Where two rules
 * are broken at once, the expected code shows which is judged first. The later tests read the
 * fields of an accepted release, try the built-in key and check which language stands in for
 * missing notes.
 */
#include <QByteArray>

#include <gtest/gtest.h>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <vector>

#include "core/update/release_package.h"
#include "core/update/update_exception.h"
#include "release_fixture.h"
#include "unverified_release.h"

namespace tickvale {
namespace {

using nlohmann::json;
using testing::ReleaseFixture;

// The error code verify() throws, or "" when the manifest is accepted.
QString verifyCode(const QByteArray& manifest, const UpdateConfig& config) {
  // Only UpdateException is turned into a code; another exception type would escape and fail the
  // test. The null string returned on success compares equal to the empty expected code.
  try {
    ReleasePackage::verify(manifest, config);
    return {};
  } catch (const UpdateException& error) {
    return error.code();
  }
}

// Takes both strings as they are, without encoding or signing, so a case can put in broken Base64
// or a signature made over other bytes.
QByteArray envelope(const std::string& payload, const std::string& signature) {
  return QByteArray::fromStdString(json{{"payload", payload}, {"signature", signature}}.dump());
}

std::string base64(const QByteArray& bytes) { return bytes.toBase64().toStdString(); }

// Trailing spaces are legal JSON whitespace, so the manifest grows without changing its meaning:
// 600 bytes padded to 16384 gain 15784 spaces. The size must not be below the manifest's own.
QByteArray paddedTo(QByteArray manifest, qsizetype size) {
  return manifest + QByteArray(size - manifest.size(), ' ');
}

// Works on its own copy of the payload. An existing key is replaced and a new one, such as
// "channel", is added.
json with(json payload, const std::string& key, json value) {
  payload[key] = std::move(value);
  return payload;
}

json without(json payload, const std::string& key) {
  payload.erase(key);
  return payload;
}

// Releases come only from verify(), so nothing unverified can be offered or installed.
static_assert(!std::is_constructible_v<ReleasePackage, QString, QString, std::int64_t,
                                       std::map<AppLang, QString>>);

// The manifest is held as a function of the fixture and built when its turn comes, so the row is
// signed with the key that the config under test carries.
struct VerifyCase {
  const char* name;
  std::function<QByteArray(const ReleaseFixture&)> manifest;
  const char* expectedCode;  // "" when the manifest verifies
};

TEST(ReleasePackageVerify, AppliesEveryRuleInOrder) {
  const ReleaseFixture fixture;
  const std::string sha = ReleaseFixture::kSha256;
  // The returned lambda copies key and value because it runs in the loop below, after these
  // parameters are gone. It signs after the edit, so such a row passes the signature check and
  // tests a payload rule alone.
  auto changed = [&](const std::string& key, json value) {
    return [=](const ReleaseFixture& f) { return f.manifest(with(f.payload(), key, value)); };
  };
  // Some neighbouring rows differ on purpose: schema 1.0 is accepted but build 12.0 is not, and
  // 314572800 bytes (300 MiB) is the last size allowed. The largest build tried is 2^64-1, which
  // fits an unsigned 64-bit integer but not a signed one. URLs are compared by meaning, so letter
  // case in the host passes while an added slash or query does not.
  const std::vector<VerifyCase> cases = {
      {"good", [](const ReleaseFixture& f) { return f.manifest(); }, ""},
      {"exactly 16384 bytes", [](const ReleaseFixture& f) { return paddedTo(f.manifest(), 16384); },
       ""},
      {"16385 bytes", [](const ReleaseFixture& f) { return paddedTo(f.manifest(), 16385); },
       "manifest"},
      // The size is judged before the signature, and the signature before the payload is read.
      {"16385 bytes with a bad signature",
       [](const ReleaseFixture& f) {
         const QByteArray payload = QByteArray::fromStdString(f.payload().dump());
         return paddedTo(envelope(base64(payload), base64(f.signer().sign("other"))), 16385);
       },
       "manifest"},
      {"bad signature over a garbage payload",
       [](const ReleaseFixture& f) {
         // The signature is well formed but covers other text. Reading the payload first would
         // give "manifest", so the code "signature" proves that the garbage was not parsed.
         return envelope(base64("\x01\xfe not JSON"), base64(f.signer().sign("other")));
       },
       "signature"},
      {"one payload byte altered",
       [](const ReleaseFixture& f) {
         QByteArray payload = QByteArray::fromStdString(f.payload().dump());
         const QByteArray signature = f.signer().sign(payload);
         // The JSON library writes keys in alphabetical order, so the first "21" is the build
         // number, which becomes 31. The payload stays well formed and the signature, made before
         // the change, is all that can refuse it.
         payload[payload.indexOf("21")] = '3';
         return envelope(base64(payload), base64(signature));
       },
       "signature"},
      {"signed by another key",
       [](const ReleaseFixture& f) { return ReleaseFixture().manifest(f.payload()); }, "signature"},
      {"63-byte signature",
       [](const ReleaseFixture& f) {
         const QByteArray payload = QByteArray::fromStdString(f.payload().dump());
         // A signature of the wrong length is a fault of form, hence "manifest" and not
         // "signature".
         return envelope(base64(payload), base64(f.signer().sign(payload).left(63)));
       },
       "manifest"},
      {"payload not Base64",
       [](const ReleaseFixture& f) {
         const QByteArray payload = QByteArray::fromStdString(f.payload().dump());
         return envelope("{not base64}", base64(f.signer().sign(payload)));
       },
       "manifest"},
      {"Base64 broken by a line feed",
       [](const ReleaseFixture& f) {
         const QByteArray payload = QByteArray::fromStdString(f.payload().dump());
         std::string text = base64(payload);
         // Eight characters are two whole Base64 groups, so the break falls between groups. The
         // signature covers the intact payload: a decoder that skips line feeds would accept this
         // manifest.
         text.insert(8, "\n");
         return envelope(text, base64(f.signer().sign(payload)));
       },
       "manifest"},
      {"signature not a string",
       [](const ReleaseFixture& f) {
         return QByteArray::fromStdString(json{
             {"payload", base64(QByteArray::fromStdString(f.payload().dump()))},
             {"signature", 7}}.dump());
       },
       "manifest"},
      {"manifest not JSON", [](const ReleaseFixture&) { return QByteArray("payload=1"); },
       "manifest"},
      {"manifest a JSON array", [](const ReleaseFixture&) { return QByteArray("[]"); }, "manifest"},
      {"payload not UTF-8",
       [](const ReleaseFixture& f) {
         QByteArray payload = QByteArray::fromStdString(f.payload().dump());
         // The byte 0xff cannot occur in UTF-8. Signing follows the replacement, so the signature
         // holds and the encoding is what gets refused.
         payload.replace("Fixes", "Fix\xff\xfe");
         return f.signer().manifest(payload);
       },
       "manifest"},
      {"payload a JSON array", [](const ReleaseFixture& f) { return f.signer().manifest("[1]"); },
       "manifest"},
      {"schema 2", changed("schema", 2), "manifest"},
      {"schema as text", changed("schema", "1"), "manifest"},
      {"schema missing",
       [](const ReleaseFixture& f) { return f.manifest(without(f.payload(), "schema")); },
       "manifest"},
      {"schema 1.0", changed("schema", 1.0), ""},
      {"platform of another system", changed("platform", "windows"), "manifest"},
      {"platform unknown", changed("platform", "beos"), "manifest"},
      {"platform not a string", changed("platform", 1), "manifest"},
      {"version with two parts", changed("version", "1.5"), "manifest"},
      {"version with a suffix", changed("version", "1.5.0-beta"), "manifest"},
      {"version followed by a line feed", changed("version", "1.5.0\n"), "manifest"},
      {"build 0", changed("build", 0), "manifest"},
      {"build 12.0", changed("build", 12.0), "manifest"},
      {"build as text", changed("build", "21"), "manifest"},
      {"build beyond 64 bits", changed("build", 18446744073709551615ull), "manifest"},
      {"size 0", changed("size", 0), "manifest"},
      {"size at the limit", changed("size", 314572800), ""},
      {"size one byte over the limit", changed("size", 314572801), "manifest"},
      {"sha256 in uppercase", changed("sha256", QByteArray(sha.c_str()).toUpper().toStdString()),
       "manifest"},
      {"sha256 one digit short", changed("sha256", sha.substr(1)), "manifest"},
      {"url missing",
       [](const ReleaseFixture& f) { return f.manifest(without(f.payload(), "url")); }, "manifest"},
      {"url with another digest",
       changed("url",
               "https://releases.example.test/download/updates/linux/" + sha.substr(1) + "0"),
       "manifest"},
      {"url over http",
       changed("url", "http://releases.example.test/download/updates/linux/" + sha), "manifest"},
      {"url with a trailing slash",
       changed("url", "https://releases.example.test/download/updates/linux/" + sha + "/"),
       "manifest"},
      {"url with a query",
       changed("url", "https://releases.example.test/download/updates/linux/" + sha + "?a=1"),
       "manifest"},
      {"url with user info",
       changed("url", "https://evil@releases.example.test/download/updates/linux/" + sha),
       "manifest"},
      {"url differing only in letter case of scheme and host",
       changed("url", "HTTPS://Releases.Example.TEST/download/updates/linux/" + sha), ""},
      {"url with a needlessly percent-encoded letter",
       changed("url", "https://releases.example.test/download/updates/%6Cinux/" + sha), ""},
      {"notes not an object", changed("notes", "Fixes"), ""},
      {"extra keys", changed("channel", "beta"), ""},
  };
  for (const VerifyCase& c : cases) {
    // Names the failing row, since all of them share one assertion.
    SCOPED_TRACE(c.name);
    EXPECT_EQ(verifyCode(c.manifest(fixture), fixture.config()), QString::fromUtf8(c.expectedCode));
  }
}

TEST(ReleasePackageVerify, ReadsTheReleaseAndOnlyTheKnownNotes) {
  const ReleaseFixture fixture;
  json payload = fixture.payload("1.5.2", 40);
  // Three kinds of note at once: French is kept, English is dropped for being a number, and German
  // is dropped although it is text. Bad notes do not cost the release its acceptance.
  payload["notes"] = {{"fr", "Corrections"}, {"en", 3}, {"de", "Fehler"}};
  const ReleasePackage release =
      ReleasePackage::verify(fixture.manifest(payload), fixture.config());

  EXPECT_EQ(release.platform(), "linux");
  EXPECT_EQ(release.version(), "1.5.2");
  EXPECT_EQ(release.build(), 40);
  EXPECT_EQ(release.notes(), (std::map<AppLang, QString>{{AppLang::fr, "Corrections"}}));
}

// The signature is judged before the payload is read, so the platform and version built into the
// config have no bearing on the result.
TEST(ReleasePackageVerify, BuiltInKeyRefusesManifestsSignedByAnyOtherKey) {
  const ReleaseFixture fixture;
  UpdateConfig config = UpdateConfig::builtIn();
  config.origin = fixture.origin();
  // Makes sure that the refusal below comes from a key of full length.
  EXPECT_EQ(config.publicKey.size(), 32);
  EXPECT_EQ(verifyCode(fixture.manifest(), config), "signature");
}

// The releases are made without verify(), so each can hold just the notes its case needs. The
// language asked for comes first; with Russian alone, both English and French readers get Russian,
// while French alone leaves the others with nothing.
TEST(ReleasePackageNotes, FallBackToEnglishThenRussianButNeverFrench) {
  const auto release = [](std::map<AppLang, QString> notes) {
    return testing::UnverifiedRelease::make("linux", "1.5.0", 1, std::move(notes));
  };
  const ReleasePackage all =
      release({{AppLang::ru, "ru"}, {AppLang::en, "en"}, {AppLang::fr, "fr"}});
  const ReleasePackage russianOnly = release({{AppLang::ru, "ru"}});
  const ReleasePackage frenchOnly = release({{AppLang::fr, "fr"}});

  EXPECT_EQ(all.notesFor(AppLang::fr), "fr");
  EXPECT_EQ(all.notesFor(AppLang::ru), "ru");
  EXPECT_EQ(russianOnly.notesFor(AppLang::en), "ru");
  EXPECT_EQ(russianOnly.notesFor(AppLang::fr), "ru");
  EXPECT_EQ(frenchOnly.notesFor(AppLang::en), std::nullopt);
  EXPECT_EQ(frenchOnly.notesFor(AppLang::ru), std::nullopt);
}

}  // namespace
}  // namespace tickvale
