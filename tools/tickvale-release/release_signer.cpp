#include "release_signer.h"

#include <sodium.h>

#include <nlohmann/json.hpp>
#include <stdexcept>

namespace tickvale {
namespace {

unsigned char* bytes(QByteArray& array) { return reinterpret_cast<unsigned char*>(array.data()); }

const unsigned char* bytes(const QByteArray& array) {
  return reinterpret_cast<const unsigned char*>(array.constData());
}

void requireSodium() {
  if (sodium_init() < 0) throw std::runtime_error("libsodium cannot be initialised");
}

}  // namespace

ReleaseSigner ReleaseSigner::generate() {
  requireSodium();
  QByteArray seed(crypto_sign_SEEDBYTES, Qt::Uninitialized);
  randombytes_buf(bytes(seed), seed.size());
  ReleaseSigner signer(seed);
  sodium_memzero(bytes(seed), seed.size());
  return signer;
}

ReleaseSigner ReleaseSigner::fromPrivateKeyText(const QByteArray& text) {
  const auto decoded =
      QByteArray::fromBase64Encoding(text.trimmed(), QByteArray::AbortOnBase64DecodingErrors);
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
  if (_secretKey.isDetached()) sodium_memzero(bytes(_secretKey), _secretKey.size());
}

QByteArray ReleaseSigner::privateKeyText() const {
  QByteArray seed(crypto_sign_SEEDBYTES, Qt::Uninitialized);
  crypto_sign_ed25519_sk_to_seed(bytes(seed), bytes(_secretKey));
  return seed.toBase64();
}

QByteArray ReleaseSigner::sign(const QByteArray& payload) const {
  QByteArray signature(crypto_sign_BYTES, Qt::Uninitialized);
  crypto_sign_detached(bytes(signature), nullptr, bytes(payload), payload.size(),
                       bytes(_secretKey));
  return signature;
}

QByteArray ReleaseSigner::manifest(const QByteArray& payload) const {
  const nlohmann::json manifest = {{"payload", payload.toBase64().toStdString()},
                                   {"signature", sign(payload).toBase64().toStdString()}};
  return QByteArray::fromStdString(manifest.dump());
}

}  // namespace tickvale
