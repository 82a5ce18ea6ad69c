/*
 * Builds a small certificate chain by running the openssl program three times. The first run makes
 * the authority's key and self-signed certificate, the second the server's key and signing
 * request, and the third signs that request with the authority. The order is fixed, since the last
 * run reads files the first two wrote.
 */
#include "test_certificates.h"

#include <fstream>
#include <stdexcept>

#include "child_process.h"

namespace tickvale::syncd::testing {

TestCertificates::TestCertificates(const std::filesystem::path& dir) : _dir(dir) {
  const std::vector<std::string> newKey{"-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
                                        "-nodes"};
  std::vector<std::string> ca{"req",     "-x509",
                              "-days",   "2",
                              "-subj",   "/CN=Tickvale test CA",
                              "-keyout", (_dir / "ca.key").string(),
                              "-out",    authority().string(),
                              "-addext", "basicConstraints=critical,CA:TRUE",
                              "-addext", "keyUsage=critical,keyCertSign"};
  // openssl takes its subcommand first, so the key options go in after "req".
  ca.insert(ca.begin() + 1, newKey.begin(), newKey.end());
  _openssl(ca);
  std::vector<std::string> request{"req",
                                   "-subj",
                                   "/CN=127.0.0.1",
                                   "-keyout",
                                   server().privateKey.string(),
                                   "-out",
                                   (_dir / "server.csr").string()};
  request.insert(request.begin() + 1, newKey.begin(), newKey.end());
  _openssl(request);
  // The unnamed stream closes at the end of this statement, so the file is complete when the
  // signing run reads it. Clients match an IP address against subjectAltName, not the common name.
  std::ofstream(_dir / "server.ext")
      << "subjectAltName=IP:127.0.0.1\nbasicConstraints=CA:FALSE\nextendedKeyUsage=serverAuth\n";
  _openssl({"x509", "-req", "-days", "2", "-in", (_dir / "server.csr").string(), "-CA",
            authority().string(), "-CAkey", (_dir / "ca.key").string(), "-CAcreateserial",
            "-extfile", (_dir / "server.ext").string(), "-out",
            server().certificateChain.string()});
}

void TestCertificates::_openssl(const std::vector<std::string>& arguments) const {
  std::vector<std::string> command{"/usr/bin/openssl"};
  command.insert(command.end(), arguments.begin(), arguments.end());
  const std::filesystem::path output = _dir / "openssl.out";
  // arguments.front() is the subcommand, so the list must not be empty.
  if (runProgram(command, output) != 0) {
    throw std::runtime_error("openssl " + arguments.front() + " failed:\n" + readFile(output));
  }
}

}  // namespace tickvale::syncd::testing
