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

}  // namespace

QString AutostartEntry::defaultPath() {
  const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  return QDir(config).filePath(QStringLiteral("autostart/tickvale.desktop"));
}

AutostartEntry::AutostartEntry(QString path, QString executable)
    : _path(std::move(path)), _executable(std::move(executable)) {}

QString AutostartEntry::execLine(const QString& executable) {
  // Inside double quotes the Exec key needs \ before " ` $ and \; the desktop file's string
  // escaping then doubles every backslash, and % is the field-code character.
  QString quoted;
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
  if (!exists() || (isEnabled() && readAll(_path) != contents(true))) setEnabled(true);
}

QString AutostartEntry::contents(bool enabled) const {
  const auto word = [](bool value) {
    return value ? QStringLiteral("true") : QStringLiteral("false");
  };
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
  QSaveFile file(_path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  file.write(contents(enabled).toUtf8());
  return file.commit();
}

}  // namespace tickvale
