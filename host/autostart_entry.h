#pragma once

#include <QString>

namespace tickvale {

// The XDG autostart entry that starts Tickvale in the background when the user logs in, so
// reminders fire without anyone opening it. Switched off, the entry stays with Hidden=true, the
// desktop's own way to say "do not start this". The desktops' startup-application panels
// remove it instead, and a removed entry stays removed: it is written unasked on the first run
// only, as a mark in Tickvale's configuration directory remembers.
class AutostartEntry {
 public:
  // $XDG_CONFIG_HOME/autostart/org.tickvale.Tickvale.desktop
  static QString defaultPath();

  // executable is what the entry starts.
  AutostartEntry(QString path, QString executable);

  bool isEnabled() const;
  // On every start: takes over an entry of the name earlier versions used, writes the entry on
  // the first run, and keeps an enabled one pointing at the executable that runs now (it may
  // have moved). An executable in a build tree is never written unasked.
  void setUpOnStart() const;
  // False when the entry could not be written. Turned on by the user, it starts the executable
  // that runs now, wherever it is.
  bool setEnabled(bool enabled) const;
  // Whether the executable lies in a CMake build tree rather than where it was installed.
  static bool isInBuildTree(const QString& executable);

  // The Exec line's value: the executable quoted as desktop entries require, then --background.
  static QString execLine(const QString& executable);

 private:
  bool exists() const;
  QString contents(bool enabled) const;
  void adoptEarlierName() const;
  // Marks the first run as done; true when this is it.
  bool firstRun() const;

  QString _path;
  QString _executable;
  // Beside the autostart directory, in Tickvale's own configuration directory.
  QString _firstRunMark;
};

}  // namespace tickvale
