/*
 * Exercises the autostart desktop entry by writing real files under temporary directories and
 * reading them back. An AutostartEntry joins an entry's path with an executable, and setUpOnStart
 * plays one start of the host, so calling it again, or building another entry on the same path,
 * stands for a later run. What must hold from one run to the next is then checked in the file
 * itself or through isEnabled.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "host/autostart_entry.h"

namespace tickvale {
namespace {

TEST(AutostartEntry, QuotesTheExecutableAsDesktopEntriesRequire) {
  // Two layers of escaping add up. Inside the quotes a backslash goes before a quote, backtick,
  // dollar sign or backslash, and the desktop file's string type then doubles each backslash:
  // $HOME becomes \$HOME and then \\$HOME, and one backslash ends as four. A percent sign would
  // begin a field code, so it is doubled instead.
  const struct {
    const char* executable;
    const char* exec;
  } cases[] = {
      {"/usr/bin/tickvale", R"("/usr/bin/tickvale" --background)"},
      {"/home/a b/tickvale", R"("/home/a b/tickvale" --background)"},
      {"/opt/$HOME/t`x`", R"("/opt/\\$HOME/t\\`x\\`" --background)"},
      {"/opt/\"q\"/back\\slash", R"("/opt/\\"q\\"/back\\\\slash" --background)"},
      {"/opt/100%/tickvale", R"("/opt/100%%/tickvale" --background)"},
  };
  for (const auto& testCase : cases) {
    EXPECT_EQ(AutostartEntry::execLine(QString::fromUtf8(testCase.executable)),
              QString::fromUtf8(testCase.exec));
  }
}

TEST(AutostartEntry, AnEnabledEntryFollowsTheExecutableAndADisabledOneStaysDisabled) {
  QTemporaryDir config;
  const QString path = config.filePath(QStringLiteral("autostart/tickvale.desktop"));
  AutostartEntry(path, QStringLiteral("/old/tickvale")).setUpOnStart();
  AutostartEntry moved(path, QStringLiteral("/new/tickvale"));
  moved.setUpOnStart();
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray contents = file.readAll();
  EXPECT_TRUE(contents.contains("Exec=\"/new/tickvale\" --background\n"));
  EXPECT_TRUE(contents.contains("Hidden=false\n"));
  EXPECT_TRUE(contents.contains("Icon=org.tickvale.Tickvale\n")) << "the installed icon's name";

  ASSERT_TRUE(moved.setEnabled(false));
  // A third path would rewrite an enabled entry, as the second one did above. Here the choice to
  // stay off has to win.
  AutostartEntry(path, QStringLiteral("/newer/tickvale")).setUpOnStart();
  EXPECT_FALSE(moved.isEnabled());
}

TEST(AutostartEntry, ARemovedEntryStaysRemovedAndTheEarlierNameIsTakenOver) {
  QTemporaryDir config;
  const QString path = config.filePath(QStringLiteral("autostart/org.tickvale.Tickvale.desktop"));
  const AutostartEntry entry(path, QStringLiteral("/usr/bin/tickvale"));
  entry.setUpOnStart();
  EXPECT_TRUE(entry.isEnabled()) << "written on the first run";
  ASSERT_TRUE(QFile::remove(path));  // as the desktop's startup-applications panel does
  // Nothing differs from the first start but the history, so a missing file alone cannot mean a
  // first run.
  entry.setUpOnStart();
  EXPECT_FALSE(QFile::exists(path)) << "a removed entry stays removed";
  ASSERT_TRUE(entry.setEnabled(true));
  EXPECT_TRUE(entry.isEnabled()) << "until the user turns it on";

  QTemporaryDir upgraded;
  const QString earlier = upgraded.filePath(QStringLiteral("autostart/tickvale.desktop"));
  const QString named =
      upgraded.filePath(QStringLiteral("autostart/org.tickvale.Tickvale.desktop"));
  // Disabled under the earlier name, because a fresh entry starts enabled and would hide a choice
  // that got lost on the way.
  ASSERT_TRUE(AutostartEntry(earlier, QStringLiteral("/usr/bin/tickvale")).setEnabled(false));
  AutostartEntry(named, QStringLiteral("/usr/bin/tickvale")).setUpOnStart();
  EXPECT_FALSE(QFile::exists(earlier));
  EXPECT_TRUE(QFile::exists(named));
  EXPECT_FALSE(AutostartEntry(named, QStringLiteral("/usr/bin/tickvale")).isEnabled())
      << "the user's choice came along";
}

TEST(AutostartEntry, AnExecutableInABuildTreeIsNeverWrittenUnasked) {
  QTemporaryDir tree;
  ASSERT_TRUE(QDir(tree.path()).mkpath(QStringLiteral("bin")));
  // An empty CMakeCache.txt one level above bin is enough to mark the tree; the executable itself
  // is not created.
  QFile cache(tree.filePath(QStringLiteral("CMakeCache.txt")));
  ASSERT_TRUE(cache.open(QIODevice::WriteOnly));
  const QString built = tree.filePath(QStringLiteral("bin/tickvale"));
  EXPECT_TRUE(AutostartEntry::isInBuildTree(built));
  EXPECT_FALSE(AutostartEntry::isInBuildTree(QStringLiteral("/usr/bin/tickvale")));

  QTemporaryDir config;
  const QString path = config.filePath(QStringLiteral("autostart/org.tickvale.Tickvale.desktop"));
  AutostartEntry(path, built).setUpOnStart();
  EXPECT_FALSE(QFile::exists(path)) << "not on the first run";
  AutostartEntry(path, QStringLiteral("/usr/bin/tickvale")).setEnabled(true);
  AutostartEntry(path, built).setUpOnStart();
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_TRUE(file.readAll().contains("Exec=\"/usr/bin/tickvale\" --background\n"))
      << "an installed executable is not replaced by a build";
}

TEST(AutostartEntry, ReportsAnEntryThatCannotBeWritten) {
  QTemporaryDir config;
  // A plain file takes the name of the directory the entry needs, so the write fails whatever the
  // user's permissions are.
  QFile blocker(config.filePath(QStringLiteral("autostart")));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  const AutostartEntry entry(config.filePath(QStringLiteral("autostart/tickvale.desktop")),
                             QStringLiteral("/usr/bin/tickvale"));
  EXPECT_FALSE(entry.setEnabled(true));
  EXPECT_FALSE(entry.isEnabled());
}

}  // namespace
}  // namespace tickvale
