#pragma once

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusVariant>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantMap>

class QAction;
class QMenu;

namespace tickvale {

// A menu row as com.canonical.dbusmenu carries it, (ia{sv}av): its id, its properties and the
// rows under it, each wrapped in a variant.
struct DBusMenuLayoutItem {
  int id = 0;
  QVariantMap properties;
  QList<DBusMenuLayoutItem> children;
};

// (ia{sv}): one row's properties, as GetGroupProperties answers.
struct DBusMenuItemProperties {
  int id = 0;
  QVariantMap properties;
};

// (isvu): one event of EventGroup.
struct DBusMenuEvent {
  int id = 0;
  QString eventId;
  QDBusVariant data;
  uint timestamp = 0;
};

QDBusArgument& operator<<(QDBusArgument& argument, const DBusMenuLayoutItem& item);
const QDBusArgument& operator>>(const QDBusArgument& argument, DBusMenuLayoutItem& item);
QDBusArgument& operator<<(QDBusArgument& argument, const DBusMenuItemProperties& item);
const QDBusArgument& operator>>(const QDBusArgument& argument, DBusMenuItemProperties& item);
QDBusArgument& operator<<(QDBusArgument& argument, const DBusMenuEvent& event);
const QDBusArgument& operator>>(const QDBusArgument& argument, DBusMenuEvent& event);

// Publishes a QMenu on the bus as com.canonical.dbusmenu, so a panel that speaks
// StatusNotifierItem draws it as its own menu. Rows get ids as they are first seen and keep
// them; any change to the menu or a submenu is announced as a new layout revision, which the
// panel fetches when it next needs it. A clicked row is triggered after the call is answered,
// since what it does may end the run.
class DBusMenuExporter : public QObject, protected QDBusContext {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "com.canonical.dbusmenu")
  Q_PROPERTY(uint Version READ version)
  Q_PROPERTY(QString TextDirection READ textDirection)
  Q_PROPERTY(QString Status READ status)
  Q_PROPERTY(QStringList IconThemePath READ iconThemePath)

 public:
  static inline const QString kPath = QStringLiteral("/MenuBar");

  DBusMenuExporter(QMenu& menu, QDBusConnection bus, QObject* parent = nullptr);
  ~DBusMenuExporter() override;

  bool isPublished() const { return _published; }

  uint version() const { return 3; }
  QString textDirection() const;
  QString status() const { return QStringLiteral("normal"); }
  QStringList iconThemePath() const { return {}; }

  // The row a panel calls by id; null for an id never handed out or a row since deleted.
  QAction* actionOf(int id) const;
  // Qt's "&" marks a mnemonic, dbusmenu's "_": "Save && &quit_now" → "Save & _quit__now".
  static QString dbusMenuLabel(const QString& qtText);

 public slots:
  Q_SCRIPTABLE uint GetLayout(int parentId, int recursionDepth, const QStringList& propertyNames,
                              tickvale::DBusMenuLayoutItem& layout);
  Q_SCRIPTABLE QList<tickvale::DBusMenuItemProperties> GetGroupProperties(
      const QList<int>& ids, const QStringList& propertyNames);
  Q_SCRIPTABLE QDBusVariant GetProperty(int id, const QString& name);
  Q_SCRIPTABLE void Event(int id, const QString& eventId, const QDBusVariant& data, uint timestamp);
  Q_SCRIPTABLE QList<int> EventGroup(const QList<tickvale::DBusMenuEvent>& events);
  Q_SCRIPTABLE bool AboutToShow(int id);
  Q_SCRIPTABLE QList<int> AboutToShowGroup(const QList<int>& ids, QList<int>& idErrors);

 signals:
  Q_SCRIPTABLE void LayoutUpdated(uint revision, int parent);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  int idOf(QAction* action);
  // The menu whose rows are the children of id: the root menu for 0, a row's submenu otherwise.
  QMenu* menuOf(int id) const;
  DBusMenuLayoutItem layoutOf(int id, QMenu* submenu, int depth, const QStringList& names);
  QVariantMap propertiesOf(QAction& action, const QStringList& names) const;
  bool handleEvent(int id, const QString& eventId);
  void watch(QMenu& menu);
  void announceChange();

  QDBusConnection _bus;
  QPointer<QMenu> _menu;
  bool _published = false;
  uint _revision = 1;
  bool _changeAnnounced = false;
  int _nextId = 1;
  QHash<QAction*, int> _ids;
  QHash<int, QPointer<QAction>> _actions;
};

}  // namespace tickvale

Q_DECLARE_METATYPE(tickvale::DBusMenuLayoutItem)
Q_DECLARE_METATYPE(tickvale::DBusMenuItemProperties)
Q_DECLARE_METATYPE(tickvale::DBusMenuEvent)
