#pragma once

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusObjectPath>
#include <QDBusServiceWatcher>
#include <QIcon>
#include <QList>
#include <QObject>
#include <QString>

namespace tickvale {

// One image of an icon, (iiay): width, height and ARGB32 pixels in network byte order.
struct StatusNotifierImage {
  int width = 0;
  int height = 0;
  QByteArray pixels;
};
using StatusNotifierImages = QList<StatusNotifierImage>;

// (sa(iiay)ss): the tooltip's icon name, icon images, title and description.
struct StatusNotifierToolTip {
  QString iconName;
  StatusNotifierImages images;
  QString title;
  QString description;
};

QDBusArgument& operator<<(QDBusArgument& argument, const StatusNotifierImage& image);
const QDBusArgument& operator>>(const QDBusArgument& argument, StatusNotifierImage& image);
QDBusArgument& operator<<(QDBusArgument& argument, const StatusNotifierToolTip& toolTip);
const QDBusArgument& operator>>(const QDBusArgument& argument, StatusNotifierToolTip& toolTip);

// The tray icon as the StatusNotifierItem protocol has it, published on the bus at
// /StatusNotifierItem with its menu at the given path. It registers with the panel's watcher
// whenever one takes the watcher's name, so the icon appears however late the panel starts and
// again after the panel restarts.
class StatusNotifierItem : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierItem")
  Q_PROPERTY(QString Category READ category)
  Q_PROPERTY(QString Id READ id)
  Q_PROPERTY(QString Title READ title)
  Q_PROPERTY(QString Status READ status)
  Q_PROPERTY(int WindowId READ windowId)
  Q_PROPERTY(QString IconThemePath READ emptyName)
  Q_PROPERTY(QString IconName READ iconName)
  Q_PROPERTY(tickvale::StatusNotifierImages IconPixmap READ iconPixmap)
  Q_PROPERTY(QString OverlayIconName READ emptyName)
  Q_PROPERTY(tickvale::StatusNotifierImages OverlayIconPixmap READ noImages)
  Q_PROPERTY(QString AttentionIconName READ emptyName)
  Q_PROPERTY(tickvale::StatusNotifierImages AttentionIconPixmap READ noImages)
  Q_PROPERTY(QString AttentionMovieName READ emptyName)
  Q_PROPERTY(tickvale::StatusNotifierToolTip ToolTip READ toolTip)
  Q_PROPERTY(bool ItemIsMenu READ itemIsMenu)
  Q_PROPERTY(QDBusObjectPath Menu READ menu)

 public:
  static inline const QString kPath = QStringLiteral("/StatusNotifierItem");
  static inline const QString kWatcherService = QStringLiteral("org.kde.StatusNotifierWatcher");

  StatusNotifierItem(QDBusConnection bus, const QString& menuPath, QObject* parent = nullptr);
  ~StatusNotifierItem() override;

  bool isPublished() const { return _published; }

  // The panel draws a themed icon in its own colours; images are for panels without the theme.
  void setIcon(const QIcon& icon);
  void setTitle(const QString& title);
  void setToolTip(const QString& text);

  QString category() const { return QStringLiteral("ApplicationStatus"); }
  QString id() const;
  QString title() const { return _title; }
  QString status() const { return QStringLiteral("Active"); }
  int windowId() const { return 0; }
  QString iconName() const { return _icon.name(); }
  StatusNotifierImages iconPixmap() const { return _images; }
  StatusNotifierToolTip toolTip() const { return {_icon.name(), _images, _toolTip, {}}; }
  bool itemIsMenu() const { return false; }
  QDBusObjectPath menu() const { return _menuPath; }
  QString emptyName() const { return {}; }
  StatusNotifierImages noImages() const { return {}; }

  static StatusNotifierImages imagesOf(const QIcon& icon);

  // The activation token the panel last gave and nothing used yet; menu rows chosen in the
  // panel come with none of their own.
  QString takeActivationToken() { return std::exchange(_activationToken, {}); }

 public slots:
  Q_SCRIPTABLE void Activate(int x, int y);
  Q_SCRIPTABLE void SecondaryActivate(int x, int y);
  Q_SCRIPTABLE void ContextMenu(int x, int y);
  Q_SCRIPTABLE void Scroll(int delta, const QString& orientation);
  // KDE Plasma hands the token of the click before calling Activate.
  Q_SCRIPTABLE void ProvideXdgActivationToken(const QString& token);

 signals:
  // A click on the icon, with the activation token the panel gave for it, if any.
  void activated(const QString& activationToken);
  // A panel that cannot show the menu itself asks for it at this screen position.
  void contextMenuRequested(const QPoint& position);

  Q_SCRIPTABLE void NewTitle();
  Q_SCRIPTABLE void NewIcon();
  Q_SCRIPTABLE void NewToolTip();
  Q_SCRIPTABLE void NewStatus(const QString& status);

 private:
  void registerWithWatcher();

  QDBusConnection _bus;
  QDBusObjectPath _menuPath;
  QDBusServiceWatcher _watcher;
  bool _published = false;
  QIcon _icon;
  StatusNotifierImages _images;
  QString _title;
  QString _toolTip;
  QString _activationToken;
};

}  // namespace tickvale

Q_DECLARE_METATYPE(tickvale::StatusNotifierImage)
Q_DECLARE_METATYPE(tickvale::StatusNotifierToolTip)
