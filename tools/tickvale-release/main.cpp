// Developer tool for release keys and signed release manifests.
//
//   tickvale-release keygen PRIVATE_KEY_FILE
//       Makes a new key pair, writes the private key to a new file readable only by its owner
//       and prints the public key (the TICKVALE_RELEASE_PUBLIC_KEY build setting).
//   tickvale-release public-key PRIVATE_KEY_FILE
//       Prints the public key of an existing private key.
//   tickvale-release sign PRIVATE_KEY_FILE PAYLOAD_FILE [MANIFEST_FILE]
//       Signs the payload JSON bytes as they are and writes the manifest (to stdout without
//       MANIFEST_FILE), but only when the app would accept it: it is verified as the app does,
//       with this key's public half and this build's release origin and platform.
//   tickvale-release verify MANIFEST_FILE [--public-key PUBLIC_KEY]
//       Verifies a manifest as the app does, against the given public key (Base64) or the
//       built-in one, and prints the release or the rule that failed.

#include <QFile>
#include <QScopeGuard>
#include <QStringList>

#include <sodium.h>

#include <cstdio>
#include <stdexcept>

#include "core/update/release_package.h"
#include "core/update/update_exception.h"
#include "release_signer.h"

namespace {

using tickvale::ReleasePackage;
using tickvale::ReleaseSigner;
using tickvale::UpdateConfig;

// Key files are read unbuffered, so their text exists only in the array that gets wiped.
QByteArray readFile(const QString& path, QIODevice::OpenMode mode = QIODevice::ReadOnly) {
  QFile file(path);
  if (!file.open(mode)) {
    throw std::runtime_error("cannot read " + path.toStdString() + ": " +
                             file.errorString().toStdString());
  }
  return file.readAll();
}

void writeFile(QFile& file, const QByteArray& content) {
  if (file.write(content) != content.size() || !file.flush()) {
    throw std::runtime_error("cannot write " + file.fileName().toStdString() + ": " +
                             file.errorString().toStdString());
  }
}

void printLine(const QByteArray& text) { std::printf("%s\n", text.constData()); }

ReleaseSigner readSigner(const QString& privateKeyPath) {
  QByteArray text = readFile(privateKeyPath, QIODevice::ReadOnly | QIODevice::Unbuffered);
  const auto wipe = qScopeGuard([&text] { tickvale::wipeSecret(text); });
  return ReleaseSigner::fromPrivateKeyText(text);
}

QByteArray readPublicKey(const QString& text) {
  const auto decoded = QByteArray::fromBase64Encoding(text.trimmed().toLatin1(),
                                                      QByteArray::AbortOnBase64DecodingErrors);
  if (!decoded || decoded.decoded.size() != crypto_sign_PUBLICKEYBYTES) {
    throw std::invalid_argument("not a release public key (Base64 of 32 bytes)");
  }
  return decoded.decoded;
}

// The app's own verification, with this build's origin and platform and the given key.
ReleasePackage verifyAsTheApp(const QByteArray& manifest, const QByteArray& publicKey) {
  UpdateConfig config = UpdateConfig::builtIn();
  config.publicKey = publicKey;
  try {
    return ReleasePackage::verify(manifest, config);
  } catch (const tickvale::UpdateException& error) {
    throw std::runtime_error("the app refuses this manifest (" + error.code().toStdString() +
                             "): " + error.reason().toStdString());
  }
}

void keygen(const QString& privateKeyPath) {
  const ReleaseSigner signer = ReleaseSigner::generate();
  QFile file(privateKeyPath);
  // Never replaces a key that may already sign released manifests. Unbuffered, so the key text
  // is not copied into a buffer nobody wipes.
  if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered,
                 QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
    throw std::runtime_error("cannot create " + privateKeyPath.toStdString() + ": " +
                             file.errorString().toStdString());
  }
  QByteArray keyText = signer.privateKeyText();
  const auto wipe = qScopeGuard([&keyText] { tickvale::wipeSecret(keyText); });
  writeFile(file, keyText);
  writeFile(file, "\n");
  printLine(signer.publicKeyText());
}

void sign(const QString& privateKeyPath, const QString& payloadPath, const QString& manifestPath) {
  const ReleaseSigner signer = readSigner(privateKeyPath);
  const QByteArray manifest = signer.manifest(readFile(payloadPath));
  verifyAsTheApp(manifest, signer.publicKey());
  if (manifestPath.isEmpty()) return printLine(manifest);
  QFile file(manifestPath);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
    throw std::runtime_error("cannot create " + manifestPath.toStdString() + ": " +
                             file.errorString().toStdString());
  }
  writeFile(file, manifest);
}

void verify(const QString& manifestPath, const QByteArray& publicKey) {
  const ReleasePackage release = verifyAsTheApp(readFile(manifestPath), publicKey);
  printLine("platform: " + release.platform().toUtf8());
  printLine("version: " + release.version().toUtf8());
  printLine("build: " + QByteArray::number(release.build()));
  for (const auto& [lang, notes] : release.notes()) {
    printLine("notes (" + tickvale::toString(lang).toUtf8() + "): " + notes.toUtf8());
  }
}

int usage() {
  std::fputs(
      "usage: tickvale-release keygen PRIVATE_KEY_FILE\n"
      "       tickvale-release public-key PRIVATE_KEY_FILE\n"
      "       tickvale-release sign PRIVATE_KEY_FILE PAYLOAD_FILE [MANIFEST_FILE]\n"
      "       tickvale-release verify MANIFEST_FILE [--public-key PUBLIC_KEY]\n",
      stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  QStringList args;
  for (int i = 1; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
  const QString command = args.value(0);
  try {
    if (command == "keygen" && args.size() == 2) {
      keygen(args[1]);
    } else if (command == "public-key" && args.size() == 2) {
      printLine(readSigner(args[1]).publicKeyText());
    } else if (command == "sign" && (args.size() == 3 || args.size() == 4)) {
      sign(args[1], args[2], args.value(3));
    } else if (command == "verify" && args.size() == 2) {
      verify(args[1], UpdateConfig::builtIn().publicKey);
    } else if (command == "verify" && args.size() == 4 && args[2] == "--public-key") {
      verify(args[1], readPublicKey(args[3]));
    } else {
      return usage();
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "tickvale-release: %s\n", error.what());
    return 1;
  }
  return 0;
}
