#pragma once

#include <QString>

namespace tickvale {

// The XDG autostart entry that starts Tickvale in the background when the user logs in, so
// reminders fire without anyone opening it. Switched off, the entry stays with Hidden=true, the
// desktop's own way to say "do not start this", which also tells a later run that the user
// chose so.
class AutostartEntry {
 public:
  // $XDG_CONFIG_HOME/autostart/tickvale.desktop
  static QString defaultPath();

  // executable is what the entry starts.
  AutostartEntry(QString path, QString executable);

  bool isEnabled() const;
  // On every start: writes the entry on the first run and keeps an enabled one pointing at the
  // executable that runs now (it may have moved).
  void setUpOnStart() const;
  // False when the entry could not be written.
  bool setEnabled(bool enabled) const;

  // The Exec line's value: the executable quoted as desktop entries require, then --background.
  static QString execLine(const QString& executable);

 private:
  bool exists() const;
  QString contents(bool enabled) const;

  QString _path;
  QString _executable;
};

}  // namespace tickvale
