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
  explicit ConfigFile(const std::string& contents)
      : _dir(fs::temp_directory_path() / ("syncd-options-" + std::to_string(::getpid()))) {
    fs::create_directories(_dir);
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

}  // namespace
}  // namespace tickvale::syncd
