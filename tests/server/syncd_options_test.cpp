/*
 * Tests how the server's options are parsed from a command line and a configuration file. The
 * cases check which source wins, which values stand when nothing is given, and which combinations
 * raise UsageError. They look only at the parsed result; no server is started.
 */
#include "cli/syncd_options.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace tickvale::syncd {
namespace {

namespace fs = std::filesystem;

// A configuration file in a directory of its own, removed with it.
class ConfigFile {
 public:
  // The process id keeps test programs running side by side apart. Within one program the path is
  // the same for each ConfigFile, so the first is parsed before the second is written.
  explicit ConfigFile(const std::string& contents)
      : _dir(fs::temp_directory_path() / ("syncd-options-" + std::to_string(::getpid()))) {
    fs::create_directories(_dir);
    // The unnamed stream closes at the end of the statement, so the text is in the file before
    // parse reads it.
    std::ofstream(_dir / "tickvale-syncd.conf") << contents;
  }
  ~ConfigFile() { fs::remove_all(_dir); }
  std::string path() const { return (_dir / "tickvale-syncd.conf").string(); }

 private:
  fs::path _dir;
};

// What the command line gives overrides the file, the storage backend included; within one
// place both backends still clash.
TEST(SyncdOptionsTest, TheCommandLineOverridesTheConfigFile) {
  const ConfigFile withDataDir("data-dir = /var/lib/tickvale-syncd\nthreads = 4\n");
  // Merging is per option: --database displaces the file's data-dir, yet its threads value of 4
  // still applies.
  const SyncdOptions postgres = SyncdOptions::parse(
      {"--config", withDataDir.path(), "--database", "postgresql://syncd@/tickvale"});
  EXPECT_EQ(postgres.storage.databaseUrl, "postgresql://syncd@/tickvale");
  EXPECT_FALSE(postgres.storage.dataDir.has_value());
  EXPECT_EQ(postgres.server.threads, 4u);

  const SyncdOptions elsewhere = SyncdOptions::parse(
      {"--config", withDataDir.path(), "--data-dir", "/srv/syncd", "--threads", "2"});
  EXPECT_EQ(elsewhere.storage.dataDir, fs::path("/srv/syncd"));
  EXPECT_EQ(elsewhere.server.threads, 2u);

  const SyncdOptions fromFile = SyncdOptions::parse({"--config", withDataDir.path()});
  EXPECT_EQ(fromFile.storage.dataDir, fs::path("/var/lib/tickvale-syncd"));

  const ConfigFile withBoth("data-dir = /a\ndatabase = postgresql://x@/y\n");
  EXPECT_THROW(SyncdOptions::parse({"--config", withBoth.path()}), UsageError);
  EXPECT_THROW(SyncdOptions::parse({"--data-dir", "/a", "--database", "postgresql://x@/y"}),
               UsageError);
}

TEST(SyncdOptionsTest, ConnectionLimitsAndTlsAreReadTogether) {
  const SyncdOptions tls = SyncdOptions::parse({"--data-dir", "/a", "--tls-cert", "/etc/c.pem",
                                                "--tls-key", "/etc/k.pem", "--max-connections",
                                                "500", "--max-connections-per-address", "0"});
  ASSERT_TRUE(tls.server.tls.has_value());
  EXPECT_EQ(tls.server.tls->certificateChain, fs::path("/etc/c.pem"));
  EXPECT_EQ(tls.server.tls->privateKey, fs::path("/etc/k.pem"));
  EXPECT_EQ(tls.server.maxConnections, 500u);
  // Zero is accepted here, while the list of bad arguments below shows it refused for
  // --max-connections.
  EXPECT_EQ(tls.server.maxConnectionsPerAddress, 0u);

  const SyncdOptions plain = SyncdOptions::parse({"--data-dir", "/a"});
  EXPECT_FALSE(plain.server.tls.has_value());
  EXPECT_EQ(plain.server.maxConnections, 10'000u);
  EXPECT_EQ(plain.server.maxConnectionsPerAddress, 64u);

  // Half of the certificate and key pair is refused. Index 2 is the first option after the data
  // directory, so a failure names the option at fault.
  for (const std::vector<std::string>& bad :
       {std::vector<std::string>{"--data-dir", "/a", "--tls-cert", "/etc/c.pem"},
        {"--data-dir", "/a", "--tls-key", "/etc/k.pem"},
        {"--data-dir", "/a", "--max-connections", "0"}}) {
    EXPECT_THROW(SyncdOptions::parse(bad), UsageError) << bad[2];
  }
}

}  // namespace
}  // namespace tickvale::syncd
