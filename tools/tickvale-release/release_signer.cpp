/*
 * Derives an Ed25519 key pair from a seed with libsodium and signs payloads into JSON manifests.
 * generate draws a random seed and fromPrivateKeyText decodes one; both hand it to the private
 * constructor, which computes the two keys. Scope guards wipe the local seed buffers on return and
 * on a throw alike.
 */
#include "release_signer.h"

#include <QScopeGuard>

#include <sodium.h>

#include <nlohmann/json.hpp>
#include <stdexcept>

namespace tickvale {
namespace {

// data() detaches a shared array first, so writes through this pointer do not reach its other
// copies.
unsigned char* bytes(QByteArray& array) { return reinterpret_cast<unsigned char*>(array.data()); }

const unsigned char* bytes(const QByteArray& array) {
  return reinterpret_cast<const unsigned char*>(array.constData());
}

// sodium_init returns 1 when the library is already set up, so repeated calls are fine and only a
// negative result is an error.
void requireSodium() {
  if (sodium_init() < 0) throw std::runtime_error("libsodium cannot be initialised");
}

}  // namespace

void wipeSecret(QByteArray& secret) { sodium_memzero(secret.data(), secret.size()); }

ReleaseSigner ReleaseSigner::generate() {
  // Needed here as well as in the constructor, because the random seed is drawn before the
  // constructor runs.
  requireSodium();
  QByteArray seed(crypto_sign_SEEDBYTES, Qt::Uninitialized);
  const auto wipe = qScopeGuard([&seed] { wipeSecret(seed); });
  randombytes_buf(bytes(seed), seed.size());
  return ReleaseSigner(seed);
}

ReleaseSigner ReleaseSigner::fromPrivateKeyText(const QByteArray& text) {
  QByteArray trimmed = text.trimmed();
  auto decoded = QByteArray::fromBase64Encoding(trimmed, QByteArray::AbortOnBase64DecodingErrors);
  const auto wipe = qScopeGuard([&] {
    wipeSecret(trimmed);
    wipeSecret(decoded.decoded);
  });
  // Key derivation reads 32 bytes whatever the array's size, so a shorter seed must be stopped
  // here.
  if (!decoded || decoded.decoded.size() != crypto_sign_SEEDBYTES) {
    throw std::invalid_argument("not a release private key (Base64 of a 32-byte seed)");
  }
  return ReleaseSigner(decoded.decoded);
}

ReleaseSigner::ReleaseSigner(const QByteArray& seed)
    : _secretKey(crypto_sign_SECRETKEYBYTES, Qt::Uninitialized),
      _publicKey(crypto_sign_PUBLICKEYBYTES, Qt::Uninitialized) {
  requireSodium();
  crypto_sign_seed_keypair(bytes(_publicKey), bytes(_secretKey), bytes(seed));
}

ReleaseSigner::~ReleaseSigner() {
  // Only the last copy of the shared key bytes wipes them.
  if (_secretKey.isDetached()) wipeSecret(_secretKey);
}

QByteArray ReleaseSigner::privateKeyText() const {
  QByteArray seed(crypto_sign_SEEDBYTES, Qt::Uninitialized);
  const auto wipe = qScopeGuard([&seed] { wipeSecret(seed); });
  // libsodium's secret key contains the seed, so the seed needs no member of its own.
  crypto_sign_ed25519_sk_to_seed(bytes(seed), bytes(_secretKey));
  return seed.toBase64();
}

QByteArray ReleaseSigner::sign(const QByteArray& payload) const {
  QByteArray signature(crypto_sign_BYTES, Qt::Uninitialized);
  // The length output is left out because a detached signature has a fixed size.
  crypto_sign_detached(bytes(signature), nullptr, bytes(payload), payload.size(),
                       bytes(_secretKey));
  return signature;
}

// Base64 carries the signed bytes through JSON unchanged, so the receiver can check the signature
// over exactly what was signed.
QByteArray ReleaseSigner::manifest(const QByteArray& payload) const {
  const nlohmann::json manifest = {{"payload", payload.toBase64().toStdString()},
                                   {"signature", sign(payload).toBase64().toStdString()}};
  return QByteArray::fromStdString(manifest.dump());
}

}  // namespace tickvale
