/*
 * Runs the release tool as a separate process to make a key, sign payloads and verify manifests,
 * and checks a signed manifest against the app's own ReleasePackage as well. Each test starts with
 * a new key in its own directory, since the fixture runs keygen first. Refusals are expected as
 * exit code 1 with the broken rule named on the error stream.
 */
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>

#include "core/update/release_package.h"
#include "core/update/update_config.h"

namespace tickvale {
namespace {

using nlohmann::json;

// The lower case matters: the refusal test passes the same digits in upper case and expects an
// error.
constexpr const char* kSha256 = "9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08";

struct ToolRun {
  QString out;
  QString err;
  int exitCode;
};

ToolRun runTool(const QStringList& arguments) {
  QProcess tool;
  tool.start(QStringLiteral(TICKVALE_RELEASE_PATH), arguments);
  EXPECT_TRUE(tool.waitForFinished(30000));
  return {QString::fromUtf8(tool.readAllStandardOutput()),
          QString::fromUtf8(tool.readAllStandardError()), tool.exitCode()};
}

// A release key of its own, made by the tool, in a scratch directory. The tool checks against
// this build's configured origin and platform, so the payloads do too.
class ReleaseTool : public ::testing::Test {
 protected:
  void SetUp() override {
    publicKey =
        runTool({QStringLiteral("keygen"), path(QStringLiteral("release.key"))}).out.trimmed();
    // A 32-byte key takes 44 characters in Base64. The assertion stops the test here if keygen
    // failed, since signing needs the key file.
    ASSERT_EQ(publicKey.size(), 44);
  }

  QString path(const QString& name) const { return _directory.filePath(name); }

  // The file is closed when the function returns, so the content is on disk before a tool run
  // reads it. Writing to the same name again replaces the old content.
  QString write(const QString& name, const QByteArray& content) const {
    QFile file(path(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
    return file.fileName();
  }

  // A payload that passes every rule of the app.
  static json payload() {
    // Platform and origin come from the build, so the payload fits on each platform the tests run
    // on. The url repeats the platform and the hash, so a change to either has to be made in both
    // places.
    const UpdateConfig config = UpdateConfig::builtIn();
    const std::string platform = config.platform.toStdString();
    return {{"schema", 1},
            {"platform", platform},
            {"version", "1.4.0"},
            {"build", 21},
            {"size", 52428800},
            {"sha256", kSha256},
            {"url", config.origin.toStdString() + "/download/updates/" + platform + "/" + kSha256},
            {"notes", {{"en", "Fixes"}}}};
  }

  // Signs the payload into manifest.json.
  ToolRun sign(const json& payload) const {
    // The payload file is written while the argument list is being built, which is before the tool
    // starts.
    return runTool(
        {QStringLiteral("sign"), path(QStringLiteral("release.key")),
         write(QStringLiteral("payload.json"), QByteArray::fromStdString(payload.dump())),
         path(QStringLiteral("manifest.json"))});
  }

  ToolRun verify(const QString& manifest, const QString& key) const {
    return runTool({QStringLiteral("verify"), manifest, QStringLiteral("--public-key"), key});
  }

  QString publicKey;

 private:
  QTemporaryDir _directory;
};

TEST_F(ReleaseTool, SignsAManifestTheAppAcceptsAndVerifyReadsItBack) {
  const ToolRun signing = sign(payload());
  ASSERT_EQ(signing.exitCode, 0) << signing.err.toStdString();

  QFile file(path(QStringLiteral("manifest.json")));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  UpdateConfig config = UpdateConfig::builtIn();
  // The manifest was signed with the fixture's key, so that key replaces the built-in one; the
  // other settings stay the app's own.
  config.publicKey = QByteArray::fromBase64(publicKey.toLatin1());
  EXPECT_EQ(ReleasePackage::verify(file.readAll(), config).build(), 21);

  const ToolRun verified = verify(path(QStringLiteral("manifest.json")), publicKey);
  EXPECT_EQ(verified.exitCode, 0) << verified.err.toStdString();
  for (const char* line : {"version: 1.4.0", "build: 21", "notes (en): Fixes"}) {
    EXPECT_TRUE(verified.out.contains(QLatin1String(line))) << line << verified.out.toStdString();
  }

  // Without --public-key the tool falls back on the built-in key, which did not sign this
  // manifest. The empty output shows that none of its content is printed.
  const ToolRun builtInKey =
      runTool({QStringLiteral("verify"), path(QStringLiteral("manifest.json"))});
  EXPECT_EQ(builtInKey.exitCode, 1) << "a new key is not the one the app trusts";
  EXPECT_TRUE(builtInKey.err.contains(QLatin1String("signature"))) << builtInKey.err.toStdString();
  EXPECT_TRUE(builtInKey.out.isEmpty());
}

TEST_F(ReleaseTool, SignRefusesWhatTheAppWouldRejectAndNamesTheRule) {
  // The value is a json so that a row can have the wrong type as well as a wrong value, as with
  // build 0 and build "21".
  const struct {
    const char* key;
    json value;
    const char* rule;
  } cases[] = {
      {"build", 0, "\"build\""},
      {"build", "21", "\"build\""},
      {"platform", "windows", "\"platform\""},
      {"sha256", "9F86D081884C7D659A2FEAA0C55AD015A3BF4F1B2B0B822CD15D6C15B0F00A08", "\"sha256\""},
      {"url", std::string("https://elsewhere.example/download/updates/linux/") + kSha256,
       "\"url\""},
      {"notes", {{"en", std::string(20000, 'x')}}, "16384 bytes"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key + (": " + c.value.dump().substr(0, 40)));
    // Each row starts from a fresh valid payload, so only the named field can cause the refusal.
    json changed = payload();
    changed[c.key] = c.value;
    const ToolRun run = sign(changed);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains(QLatin1String(c.rule))) << run.err.toStdString();
    // All rows share one directory, so a manifest written by one of them would make the later rows
    // fail too.
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("manifest.json")))) << "nothing is written";
  }
}

TEST_F(ReleaseTool, VerifyNamesTheRuleAManifestBreaks) {
  ASSERT_EQ(sign(payload()).exitCode, 0);
  QFile file(path(QStringLiteral("manifest.json")));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  json signedManifest = json::parse(file.readAll().toStdString());
  json altered = signedManifest;
  // The new payload is valid and equally long, but the signature still belongs to the old one, so
  // only the signature check can catch it.
  altered["payload"] = QByteArray::fromStdString(payload().dump())
                           .replace("1.4.0", "1.4.1")
                           .toBase64()
                           .toStdString();
  json shortSignature = signedManifest;
  // Four Base64 characters carry three bytes, so a 64-byte signature shrinks to 61 and still
  // decodes. That makes the length rule answer, not the decoder.
  shortSignature["signature"] = std::string(shortSignature["signature"]).substr(4);

  const struct {
    const char* name;
    QByteArray manifest;
    const char* rule;
  } cases[] = {
      {"payload altered", QByteArray::fromStdString(altered.dump()), "signature does not verify"},
      {"signature too short", QByteArray::fromStdString(shortSignature.dump()), "64 bytes"},
      {"not JSON", "payload=1", "JSON object"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ToolRun run = verify(write(QStringLiteral("broken.json"), c.manifest), publicKey);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains(QLatin1String(c.rule))) << run.err.toStdString();
    EXPECT_TRUE(run.out.isEmpty());
  }
}

}  // namespace
}  // namespace tickvale
