#pragma once

#include <QByteArray>

namespace tickvale {

// An Ed25519 release key pair that signs payloads into the manifests the release server serves.
// The private key's text form is the Base64 of its 32-byte seed.
class ReleaseSigner {
 public:
  static ReleaseSigner generate();
  // Throws std::invalid_argument unless the text (surrounding whitespace allowed) is the
  // Base64 of a 32-byte seed.
  static ReleaseSigner fromPrivateKeyText(const QByteArray& text);

  ~ReleaseSigner();
  ReleaseSigner(const ReleaseSigner&) = default;
  ReleaseSigner& operator=(const ReleaseSigner&) = default;

  // Key material: the caller wipes it (wipeSecret) once it is written.
  QByteArray privateKeyText() const;
  QByteArray publicKey() const { return _publicKey; }
  // 44 characters, the form the build setting takes.
  QByteArray publicKeyText() const { return _publicKey.toBase64(); }

  // The detached 64-byte signature over exactly the payload bytes.
  QByteArray sign(const QByteArray& payload) const;
  // The served manifest: a JSON object with the Base64 payload and signature.
  QByteArray manifest(const QByteArray& payload) const;

 private:
  explicit ReleaseSigner(const QByteArray& seed);

  QByteArray _secretKey;
  QByteArray _publicKey;
};

// Overwrites key material in place, before its memory goes back to the allocator.
void wipeSecret(QByteArray& secret);

}  // namespace tickvale
