// Developer tool for release keys and signed release manifests.
//
//   tickvale-release keygen PRIVATE_KEY_FILE
//       Makes a new key pair, writes the private key to a new file readable only by its owner
//       and prints the public key (the TICKVALE_RELEASE_PUBLIC_KEY build setting).
//   tickvale-release public-key PRIVATE_KEY_FILE
//       Prints the public key of an existing private key.
//   tickvale-release sign PRIVATE_KEY_FILE PAYLOAD_FILE [MANIFEST_FILE]
//       Signs the payload JSON bytes as they are and writes the manifest (to stdout without
//       MANIFEST_FILE).

#include <QFile>
#include <QStringList>

#include <cstdio>
#include <stdexcept>

#include "core/update/release_package.h"
#include "release_signer.h"

namespace {

using tickvale::ReleaseSigner;

QByteArray readFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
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

void keygen(const QString& privateKeyPath) {
  const ReleaseSigner signer = ReleaseSigner::generate();
  QFile file(privateKeyPath);
  // Never replaces a key that may already sign released manifests.
  if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly,
                 QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
    throw std::runtime_error("cannot create " + privateKeyPath.toStdString() + ": " +
                             file.errorString().toStdString());
  }
  writeFile(file, signer.privateKeyText() + '\n');
  printLine(signer.publicKeyText());
}

void sign(const QString& privateKeyPath, const QString& payloadPath, const QString& manifestPath) {
  const ReleaseSigner signer = ReleaseSigner::fromPrivateKeyText(readFile(privateKeyPath));
  const QByteArray manifest = signer.manifest(readFile(payloadPath));
  if (manifest.size() > tickvale::ReleasePackage::kMaxManifestBytes) {
    throw std::runtime_error("the manifest would be larger than the application accepts");
  }
  if (manifestPath.isEmpty()) return printLine(manifest);
  QFile file(manifestPath);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
    throw std::runtime_error("cannot create " + manifestPath.toStdString() + ": " +
                             file.errorString().toStdString());
  }
  writeFile(file, manifest);
}

int usage() {
  std::fputs(
      "usage: tickvale-release keygen PRIVATE_KEY_FILE\n"
      "       tickvale-release public-key PRIVATE_KEY_FILE\n"
      "       tickvale-release sign PRIVATE_KEY_FILE PAYLOAD_FILE [MANIFEST_FILE]\n",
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
      printLine(ReleaseSigner::fromPrivateKeyText(readFile(args[1])).publicKeyText());
    } else if (command == "sign" && (args.size() == 3 || args.size() == 4)) {
      sign(args[1], args[2], args.value(3));
    } else {
      return usage();
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "tickvale-release: %s\n", error.what());
    return 1;
  }
  return 0;
}
