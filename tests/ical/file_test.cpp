/*
 * Checks on a real temporary directory that writing an export replaces the target completely,
 * leaves it readable and writable by its owner only, and leaves no other file behind. The failure
 * cases compare the directory listing afterwards, so a leftover temporary file would show up.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <system_error>

#include "core/ical/ical_file.h"

namespace tickvale {
namespace {

mode_t modeOf(const QString& path) {
  struct stat status {};
  EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &status), 0);
  // The mask drops the file type bits and keeps the permissions with the set-id and sticky bits,
  // so an unexpected special bit also fails the comparison.
  return status.st_mode & 07777;
}

QByteArray contentsOf(const QString& path) {
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::ReadOnly));
  return file.readAll();
}

TEST(IcalFileWriting, ReplacesTheFileWholeAsOnlyTheOwnersWithNothingLeftBeside) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("reminders.ics"));
  QFile old(path);
  ASSERT_TRUE(old.open(QIODevice::WriteOnly));
  // Longer than the new contents, so overwriting in place without truncating would leave a tail
  // behind.
  old.write("old contents, longer than the new ones");
  old.close();
  // Starts with wider permissions, so a writer that kept the old file's mode would end at 0644 and
  // not 0600.
  ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0644), 0);

  writeFileAtomically(path, "BEGIN:VCALENDAR\r\n");

  EXPECT_EQ(contentsOf(path), QByteArray("BEGIN:VCALENDAR\r\n"));
  EXPECT_EQ(modeOf(path), mode_t(0600));
  // Hidden files are listed too, since a temporary file may have a name that starts with a dot.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"reminders.ics"});
  const QString fresh = dir.filePath(QStringLiteral("fresh.ics"));
  // Empty contents still create the file, with the same mode as a replacement.
  writeFileAtomically(fresh, QByteArray());
  EXPECT_EQ(modeOf(fresh), mode_t(0600));
  EXPECT_TRUE(contentsOf(fresh).isEmpty());
}

TEST(IcalFileWriting, AFailedReplaceLeavesTheDirectoryAsItWas) {
  QTemporaryDir dir;
  const QString occupied = dir.filePath(QStringLiteral("taken.ics"));
  // Creates taken.ics as a directory with something in it, which a file cannot replace.
  ASSERT_TRUE(QDir().mkpath(occupied + QStringLiteral("/inside")));

  EXPECT_THROW(writeFileAtomically(occupied, "x"), std::system_error);
  EXPECT_THROW(writeFileAtomically(dir.filePath(QStringLiteral("missing/out.ics")), "x"),
               std::system_error);

  // Directories are listed as well: taken.ics must still be there, and the absent parent directory
  // must not have been created.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList{"taken.ics"});
}

}  // namespace
}  // namespace tickvale
