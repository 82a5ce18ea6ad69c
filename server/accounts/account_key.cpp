/*
 * Turns a sync key, given directly or in an Authorization header, into its digest and a
 * well-formed flag. A badly formed key is still hashed and returned, so callers have to ask
 * isWellFormed themselves.
 */
#include "accounts/account_key.h"

#include <sodium.h>
#include <strings.h>

#include <algorithm>
#include <array>

namespace tickvale::syncd {
namespace {

bool isKeyCharacter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '_';
}

std::string sha256Hex(std::string_view text) {
  std::array<unsigned char, crypto_hash_sha256_BYTES> digest{};
  crypto_hash_sha256(digest.data(), reinterpret_cast<const unsigned char*>(text.data()),
                     text.size());
  // Two digits a byte and a closing NUL: 32 bytes need 65 characters, of which the string below
  // keeps 64.
  std::array<char, crypto_hash_sha256_BYTES * 2 + 1> hex{};
  sodium_bin2hex(hex.data(), hex.size(), digest.data(), digest.size());
  return std::string(hex.data(), hex.size() - 1);
}

std::string_view trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

}  // namespace

AccountKey::AccountKey(std::string hash, bool wellFormed)
    : _hash(std::move(hash)), _wellFormed(wellFormed) {}

AccountKey AccountKey::fromKey(std::string_view key) {
  const bool wellFormed =
      key.size() >= kMinWellFormedLength && std::all_of(key.begin(), key.end(), isKeyCharacter);
  return AccountKey(sha256Hex(key), wellFormed);
}

std::optional<AccountKey> AccountKey::fromAuthorization(std::string_view header) {
  constexpr std::string_view kScheme = "Bearer ";
  // The size check comes first because a string_view need not end in NUL. The scheme matches in
  // any case, so "bearer abc" gives the key "abc".
  if (header.size() < kScheme.size() ||
      strncasecmp(header.data(), kScheme.data(), kScheme.size()) != 0) {
    return std::nullopt;
  }
  const std::string_view key = trimmed(header.substr(kScheme.size()));
  if (key.empty()) return std::nullopt;
  return fromKey(key);
}

}  // namespace tickvale::syncd
