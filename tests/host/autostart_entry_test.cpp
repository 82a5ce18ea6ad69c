#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "host/autostart_entry.h"

namespace tickvale {
namespace {

TEST(AutostartEntry, QuotesTheExecutableAsDesktopEntriesRequire) {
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
  AutostartEntry(path, QStringLiteral("/newer/tickvale")).setUpOnStart();
  EXPECT_FALSE(moved.isEnabled());
}

TEST(AutostartEntry, ReportsAnEntryThatCannotBeWritten) {
  QTemporaryDir config;
  QFile blocker(config.filePath(QStringLiteral("autostart")));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  const AutostartEntry entry(config.filePath(QStringLiteral("autostart/tickvale.desktop")),
                             QStringLiteral("/usr/bin/tickvale"));
  EXPECT_FALSE(entry.setEnabled(true));
  EXPECT_FALSE(entry.isEnabled());
}

}  // namespace
}  // namespace tickvale
