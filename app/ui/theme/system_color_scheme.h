#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>

#include <optional>

namespace tickvale {

// Whether the desktop prefers a dark look. The desktop portal's appearance setting decides when
// it states a preference; otherwise the platform palette's window colour does.
class SystemColorScheme : public QObject {
  Q_OBJECT

 public:
  explicit SystemColorScheme(QDBusConnection bus, QObject* parent = nullptr);

  bool prefersDark() const;

 protected:
  // Follows the platform palette, which decides while the portal states no preference.
  bool eventFilter(QObject* watched, QEvent* event) override;

 signals:
  void changed();

 public slots:
  // The portal's SettingChanged signal (group, key, value); QtDBus delivers signals to public
  // slots only.
  void onPortalSettingChanged(const QDBusMessage& signal);

 private:
  void _readPortal();
  void _setPortalPreference(std::optional<bool> prefersDark);
  static bool _paletteIsDark();

  QDBusConnection _bus;
  // Empty while the portal has not answered or states no preference.
  std::optional<bool> _portalPrefersDark;
  bool _paletteDark;
};

}  // namespace tickvale
