/*
 * Checks two different standards for version text: comparison accepts almost anything and never
 * fails on odd input, while reading the installed version insists on an exact form and throws
 * otherwise. Between them, the ordering of an installed version against a release puts the version
 * first and uses the build only to break a tie.
 */
#include <gtest/gtest.h>

#include "core/update/app_version.h"
#include "core/update/installed_version.h"
#include "core/update/update_exception.h"

namespace tickvale {
namespace {

TEST(CompareVersions, FollowsTheLenientRules) {
  struct Case {
    const char* a;
    const char* b;
    int expected;
  };
  // Missing or unreadable parts count as 0, so "1.x" equals "1.0", while "rc2" counts as 2. A
  // suffix is cut off before the parts are split, or the 9 in "1.2-beta.9" would become a third
  // part. A part above 9223372036854775807, the largest signed 64-bit number, counts as 0, but
  // leading zeros do not make a number too large.
  const Case cases[] = {
      {"v1.2.10", "1.2.9", 1},
      {"1.2", "1.2.0", 0},
      {"1.2.3-beta", "1.2.3", 0},
      {"1.2.3+7", "1.2.3", 0},
      {"1.x", "1.0", 0},
      {" V2 ", "2.0.0", 0},
      {"1.2.3", "1.10", -1},
      {"1.rc2", "1.2", 0},
      {"", "0.0.0", 0},
      {"1.2-beta.9", "1.2", 0},
      {"1.99999999999999999999", "1.0", 0},
      {"1.9223372036854775808", "1.0", 0},
      {"1.9223372036854775807", "1.9223372036854775806", 1},
      {"1.000000000000000000000000005", "1.5", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
    EXPECT_EQ(compareVersions(c.a, c.b), c.expected);
    // Swapping the sides must flip the sign, so 1 becomes -1 and 0 stays 0.
    EXPECT_EQ(compareVersions(c.b, c.a), -c.expected);
  }
}

TEST(AppVersion, IsOlderThanANewerVersionOrAHigherBuildOfTheSameVersion) {
  const AppVersion installed("1.4.0", 20);
  EXPECT_TRUE(installed.isOlderThan("1.4.0", 21));
  EXPECT_FALSE(installed.isOlderThan("1.4.0", 20));
  EXPECT_FALSE(installed.isOlderThan("1.4.0", 19));
  // Build 99 does not help a lower version, and in the next check build 1 does not hold back a
  // higher one.
  EXPECT_FALSE(installed.isOlderThan("1.3.9", 99));
  EXPECT_TRUE(installed.isOlderThan("1.4.1", 1));
}

TEST(ReadInstalledVersion, AcceptsOnlyThreePartVersionsAndPositiveBuilds) {
  struct Case {
    const char* version;
    const char* build;
    bool valid;
  };
  // The whole text must match, so a trailing newline or a leading "v" is refused. A build must be
  // plain digits above zero, which rules out "+5" even though number parsers often accept it, and
  // must fit its type.
  const Case cases[] = {
      {"1.4.0", "20", true},   {"10.0.1", "1", true},
      {"1.4", "20", false},    {"1.4.0-beta", "20", false},
      {"v1.4.0", "20", false}, {"1.4.0\n", "20", false},
      {"1.4.0", "0", false},   {"1.4.0", "-3", false},
      {"1.4.0", "+5", false},  {"1.4.0", "", false},
      {"1.4.0", "2x", false},  {"1.4.0", "99999999999999999999", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.version) + " build " + c.build);
    UpdateConfig config;
    config.installedVersion = c.version;
    config.installedBuild = c.build;
    try {
      const AppVersion version = readInstalledVersion(config);
      // Getting this far means nothing was thrown, so a case marked invalid fails here, just as a
      // valid one fails in the handler below.
      EXPECT_TRUE(c.valid);
      EXPECT_EQ(version.version(), c.version);
      EXPECT_EQ(QString::number(version.build()), c.build);
    } catch (const UpdateException& error) {
      EXPECT_FALSE(c.valid);
      EXPECT_EQ(error.code(), "version");
    }
  }
}

TEST(ReadInstalledVersion, ReadsTheNumbersCompiledIntoThisBuild) {
  // The built-in values go through the same strict reading, so a build configured with a version
  // such as "1.4" would throw here.
  const AppVersion installed = readInstalledVersion(UpdateConfig::builtIn());
  EXPECT_EQ(installed.version(), TICKVALE_VERSION);
  EXPECT_EQ(installed.build(), TICKVALE_BUILD);
}

}  // namespace
}  // namespace tickvale
