#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "postgres_cluster.h"
#include "storage/storage_location.h"

namespace tickvale::syncd::testing {

enum class Backend { sqlite, postgres };

inline std::string backendName(const ::testing::TestParamInfo<Backend>& info) {
  return info.param == Backend::sqlite ? "SQLite" : "PostgreSQL";
}

// One cluster for the whole test program, started when a test first needs it.
inline PostgresCluster& sharedCluster() {
  static const std::unique_ptr<PostgresCluster> cluster =
      std::make_unique<PostgresCluster>(PostgresCluster::Settings{});
  return *cluster;
}

// A well-formed sync key no other test uses.
inline std::string freshKey() {
  static std::mt19937_64 random{std::random_device{}()};
  return "tkv_test_" + std::to_string(random()) + "_" + std::to_string(random());
}

// Runs each test once against SQLite and once against PostgreSQL, each time on a new, empty
// database. The PostgreSQL runs are skipped, and say so, only where PostgreSQL is not installed.
class BackendTest : public ::testing::TestWithParam<Backend> {
 protected:
  void SetUp() override {
    if (GetParam() == Backend::postgres && !PostgresCluster::programs()) {
      GTEST_SKIP() << "PostgreSQL is not installed (Debian package postgresql): skipping the "
                      "PostgreSQL run; scripts/setup installs it";
    }
  }

  void TearDown() override {
    std::error_code ignored;
    if (!_dir.empty()) std::filesystem::remove_all(_dir, ignored);
  }

  // A new database of this run's kind.
  StorageLocation freshStorage() {
    if (GetParam() == Backend::postgres) {
      return StorageLocation{.dataDir = {}, .databaseUrl = sharedCluster().createDatabase()};
    }
    return StorageLocation{.dataDir = scratch() / ("data" + std::to_string(++_stores)),
                           .databaseUrl = {}};
  }

  std::filesystem::path scratch() {
    if (_dir.empty()) {
      std::string pattern = (std::filesystem::temp_directory_path() / "syncd-test-XXXXXX").string();
      if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
      _dir = pattern;
    }
    return _dir;
  }

 private:
  std::filesystem::path _dir;
  int _stores = 0;
};

}  // namespace tickvale::syncd::testing
