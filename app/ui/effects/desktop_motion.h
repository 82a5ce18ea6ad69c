#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>
#include <QString>

#include <optional>

namespace tickvale {

// How much motion the desktop asks for, as a factor of every animation's duration: 1 as
// designed, 0 to jump to the end. GNOME's enable-animations switched off gives 0; KDE's
// AnimationDurationFactor is taken as it is (0 off, 0.5 faster, 2 slower). Both are read
// through the desktop portal's settings, KDE's also from kdeglobals where no portal answers.
class DesktopMotion : public QObject {
  Q_OBJECT

 public:
  // kdeGlobalsPath: KDE's settings file; empty to read none.
  DesktopMotion(QDBusConnection bus, const QString& kdeGlobalsPath, QObject* parent = nullptr);

  qreal durationFactor() const;
  // KDE's file in the user's configuration directory.
  static QString userKdeGlobalsPath();

 signals:
  void changed();

 public slots:
  // The portal's SettingChanged signal (group, key, value); QtDBus delivers signals to public
  // slots only.
  void onPortalSettingChanged(const QDBusMessage& signal);

 private:
  void _apply(const QString& group, const QString& key, const QVariant& value);

  QDBusConnection _bus;
  std::optional<bool> _gnomeAnimations;
  std::optional<qreal> _kdeFactor;
};

}  // namespace tickvale
