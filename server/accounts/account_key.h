#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tickvale::syncd {

// A sync key as the server may keep it: its SHA-256 digest and whether it was well formed. The
// key itself is dropped as soon as it is hashed, so it can reach neither the database nor a log.
class AccountKey {
 public:
  // Shorter keys, or keys with other characters, never come from the app's key generator.
  static constexpr std::size_t kMinWellFormedLength = 20;

  static AccountKey fromKey(std::string_view key);
  // The key of an "Authorization: Bearer KEY" header value; none when it is not of that form.
  static std::optional<AccountKey> fromAuthorization(std::string_view header);

  // At least kMinWellFormedLength characters of the URL-safe Base64 alphabet.
  bool isWellFormed() const { return _wellFormed; }
  // 64 lowercase hexadecimal digits.
  const std::string& hash() const { return _hash; }
  // The first 8 digits of the hash: enough to follow one account through a log.
  std::string logTag() const { return _hash.substr(0, 8); }

 private:
  AccountKey(std::string hash, bool wellFormed);

  std::string _hash;
  bool _wellFormed;
};

}  // namespace tickvale::syncd
