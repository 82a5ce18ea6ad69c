/*
 * Keeps a desktop entry file in step with the running executable. setUpOnStart() is the entry
 * point at launch: it renames an older file, consults the first-run mark and then decides whether
 * setEnabled() must rewrite the entry. The text comes from contents(), which also serves as the
 * reference when checking whether the file on disk is stale. No state is cached, so each query
 * reads the disk again.
 */
#include "host/autostart_entry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include "host/desktop_id.h"

namespace tickvale {
namespace {

QString readAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The entry's name before it was named by the desktop id.
const QString kEarlierName = QStringLiteral("tickvale.desktop");

}  // namespace

QString AutostartEntry::defaultPath() {
  const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  return QDir(config).filePath(QStringLiteral("autostart/") + kDesktopId +
                               QStringLiteral(".desktop"));
}

// For /home/u/.config/autostart/x.desktop the mark is /home/u/.config/Tickvale/autostart-offered.
// cleanPath resolves ".." as text, so neither directory has to exist yet.
AutostartEntry::AutostartEntry(QString path, QString executable)
    : _path(std::move(path)),
      _executable(std::move(executable)),
      _firstRunMark(QDir::cleanPath(QFileInfo(_path).absolutePath() +
                                    QStringLiteral("/../Tickvale/autostart-offered"))) {}

bool AutostartEntry::isInBuildTree(const QString& executable) {
  for (QDir dir = QFileInfo(executable).absoluteDir();;) {
    if (dir.exists(QStringLiteral("CMakeCache.txt"))) return true;
    if (!dir.cdUp()) return false;
  }
}

QString AutostartEntry::execLine(const QString& executable) {
  // Inside double quotes the Exec key needs \ before " ` $ and \; the desktop file's string
  // escaping then doubles every backslash, and % is the field-code character.
  QString quoted;
  // Two backslash characters. A $ in the path therefore becomes \\$, and a single backslash
  // becomes four.
  const QString escapedBackslash = QStringLiteral("\\\\");
  for (const QChar c : executable) {
    if (c == u'\\') {
      quoted += escapedBackslash + escapedBackslash;
    } else if (c == u'"' || c == u'`' || c == u'$') {
      quoted += escapedBackslash + c;
    } else {
      quoted += c == u'%' ? QStringLiteral("%%") : QString(c);
    }
  }
  return u'"' + quoted + QStringLiteral("\" --background");
}

bool AutostartEntry::exists() const { return QFileInfo::exists(_path); }

bool AutostartEntry::isEnabled() const {
  if (!exists()) return false;
  const QStringList lines = readAll(_path).split(u'\n');
  return !lines.contains(QStringLiteral("Hidden=true")) &&
         !lines.contains(QStringLiteral("X-GNOME-Autostart-enabled=false"));
}

void AutostartEntry::setUpOnStart() const {
  // Must run before the checks below, so that exists() and isEnabled() see an entry adopted from
  // the older name.
  adoptEarlierName();
  const bool first = firstRun();
  if (isInBuildTree(_executable)) return;
  // The first run fills in only a missing entry. Later runs rewrite only an enabled one whose text
  // differs, so a removed or switched-off entry is left alone.
  if (first ? !exists() : isEnabled() && readAll(_path) != contents(true)) setEnabled(true);
}

void AutostartEntry::adoptEarlierName() const {
  const QString earlier = QFileInfo(_path).dir().filePath(kEarlierName);
  if (earlier != _path && !exists() && QFileInfo::exists(earlier)) QFile::rename(earlier, _path);
}

bool AutostartEntry::firstRun() const {
  if (QFileInfo::exists(_firstRunMark)) return false;
  QDir().mkpath(QFileInfo(_firstRunMark).absolutePath());
  QFile mark(_firstRunMark);
  // If the mark cannot be created this reports false, so a start that cannot be remembered does
  // not count as the first.
  return mark.open(QIODevice::WriteOnly);
}

QString AutostartEntry::contents(bool enabled) const {
  const auto word = [](bool value) {
    return value ? QStringLiteral("true") : QStringLiteral("false");
  };
  // One arg() call with all values substitutes in a single pass, so a % sequence inside the
  // executable's path is not taken for a placeholder.
  return QStringLiteral(
             "[Desktop Entry]\n"
             "Type=Application\n"
             "Name=Tickvale\n"
             "Exec=%1\n"
             "Icon=%4\n"
             "Terminal=false\n"
             "X-GNOME-Autostart-enabled=%2\n"
             "Hidden=%3\n")
      .arg(execLine(_executable), word(enabled), word(!enabled), kDesktopId);
}

bool AutostartEntry::setEnabled(bool enabled) const {
  if (!QDir().mkpath(QFileInfo(_path).absolutePath())) return false;
  // QSaveFile writes to a temporary file and commit() renames it into place; after a failed write
  // the previous entry is still whole.
  QSaveFile file(_path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  file.write(contents(enabled).toUtf8());
  return file.commit();
}

}  // namespace tickvale
