#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "http/server_settings.h"

namespace tickvale::syncd::testing {

// A throwaway certificate authority and a server certificate it signed for 127.0.0.1, made
// with the openssl program in dir.
class TestCertificates {
 public:
  // Throws std::runtime_error when openssl fails.
  explicit TestCertificates(const std::filesystem::path& dir);

  // The authority a client must trust.
  std::filesystem::path authority() const { return _dir / "ca.pem"; }
  TlsFiles server() const { return {_dir / "server.pem", _dir / "server.key"}; }

 private:
  void _openssl(const std::vector<std::string>& arguments) const;

  std::filesystem::path _dir;
};

}  // namespace tickvale::syncd::testing
