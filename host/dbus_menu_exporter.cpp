/*
 * Translates a live QMenu into dbusmenu replies and panel events back into QAction triggers.
 * GetLayout walks the menu through layoutOf(), which assigns ids with idOf() and installs an event
 * filter on each menu it expands; the other calls look rows up by those ids. Changes caught by the
 * filter are gathered by announceChange() into one LayoutUpdated signal per event-loop turn. Id 0
 * stands for the root menu, which has no QAction, so the methods treat it separately.
 */
#include "host/dbus_menu_exporter.h"

#include <QAction>
#include <QBuffer>
#include <QDBusMetaType>
#include <QEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QKeySequence>
#include <QMenu>
#include <QTimer>

namespace tickvale {
namespace {

constexpr int kIconSize = 16;

void registerTypes() {
  // The static initialiser runs once per process, however many exporters are built. The types must
  // be registered before the object is published, or QtDBus cannot marshal the slots that use
  // them.
  static const bool registered = [] {
    qDBusRegisterMetaType<DBusMenuLayoutItem>();
    qDBusRegisterMetaType<DBusMenuItemProperties>();
    qDBusRegisterMetaType<QList<DBusMenuItemProperties>>();
    qDBusRegisterMetaType<DBusMenuEvent>();
    qDBusRegisterMetaType<QList<DBusMenuEvent>>();
    qDBusRegisterMetaType<QList<QStringList>>();
    return true;
  }();
  Q_UNUSED(registered);
}

QByteArray pngOf(const QIcon& icon) {
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  icon.pixmap(kIconSize, kIconSize).save(&buffer, "PNG");
  return png;
}

// A key by its X keysym name, as GTK panels read it: "n", not "N" (which would mean Shift+n).
QString keysymName(Qt::Key key) {
  // Letters map by offset: Key_N is 13 past Key_A, which gives "n".
  if (key >= Qt::Key_A && key <= Qt::Key_Z) return QChar(u'a' + (key - Qt::Key_A));
  if (key == Qt::Key_Comma) return QStringLiteral("comma");
  if (key == Qt::Key_Period) return QStringLiteral("period");
  return QKeySequence(key).toString(QKeySequence::PortableText);
}

// dbusmenu's "shortcut": one list per key combination, modifiers first ("Control", "n").
QList<QStringList> shortcutParts(const QKeySequence& sequence) {
  QList<QStringList> combinations;
  for (int i = 0; i < sequence.count(); ++i) {
    const QKeyCombination combination = sequence[i];
    const Qt::KeyboardModifiers modifiers = combination.keyboardModifiers();
    // Ctrl+Shift+N yields {"Control", "Shift", "n"}; a sequence of two combinations yields two
    // such lists.
    QStringList parts;
    if (modifiers & Qt::ControlModifier) parts << QStringLiteral("Control");
    if (modifiers & Qt::AltModifier) parts << QStringLiteral("Alt");
    if (modifiers & Qt::ShiftModifier) parts << QStringLiteral("Shift");
    if (modifiers & Qt::MetaModifier) parts << QStringLiteral("Super");
    parts << keysymName(combination.key());
    combinations << parts;
  }
  return combinations;
}

QVariantMap only(const QVariantMap& properties, const QStringList& names) {
  // An empty name list asks for every property. Otherwise names the row does not have are left out
  // rather than sent empty.
  if (names.isEmpty()) return properties;
  QVariantMap kept;
  for (const QString& name : names) {
    if (properties.contains(name)) kept.insert(name, properties.value(name));
  }
  return kept;
}

}  // namespace

QDBusArgument& operator<<(QDBusArgument& argument, const DBusMenuLayoutItem& item) {
  argument.beginStructure();
  argument << item.id << item.properties;
  // A D-Bus signature cannot describe a type that contains itself, so the children travel as an
  // array of variants, each holding a further item.
  argument.beginArray(qMetaTypeId<QDBusVariant>());
  for (const DBusMenuLayoutItem& child : item.children) {
    argument << QDBusVariant(QVariant::fromValue(child));
  }
  argument.endArray();
  argument.endStructure();
  return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, DBusMenuLayoutItem& item) {
  argument.beginStructure();
  argument >> item.id >> item.properties;
  item.children.clear();
  argument.beginArray();
  while (!argument.atEnd()) {
    QDBusVariant wrapped;
    argument >> wrapped;
    DBusMenuLayoutItem child;
    // A structure inside a variant arrives as a QDBusArgument still to be demarshalled; extracting
    // it calls this operator again for the next level.
    wrapped.variant().value<QDBusArgument>() >> child;
    item.children << child;
  }
  argument.endArray();
  argument.endStructure();
  return argument;
}

QDBusArgument& operator<<(QDBusArgument& argument, const DBusMenuItemProperties& item) {
  argument.beginStructure();
  argument << item.id << item.properties;
  argument.endStructure();
  return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, DBusMenuItemProperties& item) {
  argument.beginStructure();
  argument >> item.id >> item.properties;
  argument.endStructure();
  return argument;
}

QDBusArgument& operator<<(QDBusArgument& argument, const DBusMenuEvent& event) {
  argument.beginStructure();
  argument << event.id << event.eventId << event.data << event.timestamp;
  argument.endStructure();
  return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, DBusMenuEvent& event) {
  argument.beginStructure();
  argument >> event.id >> event.eventId >> event.data >> event.timestamp;
  argument.endStructure();
  return argument;
}

DBusMenuExporter::DBusMenuExporter(QMenu& menu, QDBusConnection bus, QObject* parent)
    : QObject(parent), _bus(std::move(bus)), _menu(&menu) {
  registerTypes();
  // The root is watched from the start, while submenus are added as layoutOf() reaches them.
  watch(menu);
  _published = _bus.registerObject(kPath, this, QDBusConnection::ExportScriptableContents);
}

DBusMenuExporter::~DBusMenuExporter() {
  // Unregisters only what this object registered; after a failed registration the path may belong
  // to another object on the same connection.
  if (_published) _bus.unregisterObject(kPath);
}

QString DBusMenuExporter::textDirection() const {
  return QGuiApplication::layoutDirection() == Qt::RightToLeft ? QStringLiteral("rtl")
                                                               : QStringLiteral("ltr");
}

QAction* DBusMenuExporter::actionOf(int id) const { return _actions.value(id); }

QString DBusMenuExporter::dbusMenuLabel(const QString& qtText) {
  QString label;
  label.reserve(qtText.size());
  for (qsizetype i = 0; i < qtText.size(); ++i) {
    QChar c = qtText[i];
    // "R&D" becomes "R_D" and "&&" becomes "&". An ampersand at the very end has nothing to mark
    // and is copied as it is.
    if (c == u'&' && i + 1 < qtText.size()) {
      c = qtText[++i];
      if (c != u'&') label += u'_';
    }
    label += c;
    // Doubles a literal underscore only: the mnemonic marker is appended directly above and does
    // not pass through here.
    if (c == u'_') label += u'_';
  }
  return label;
}

uint DBusMenuExporter::GetLayout(int parentId, int recursionDepth, const QStringList& propertyNames,
                                 DBusMenuLayoutItem& layout) {
  if (parentId != 0 && !actionOf(parentId)) {
    // sendErrorReply() takes the place of the normal reply, so the value returned after it does
    // not reach the caller.
    sendErrorReply(QDBusError::InvalidArgs, QStringLiteral("No such menu row"));
    return 0;
  }
  layout = layoutOf(parentId, menuOf(parentId), recursionDepth, propertyNames);
  return _revision;
}

QList<DBusMenuItemProperties> DBusMenuExporter::GetGroupProperties(
    const QList<int>& ids, const QStringList& propertyNames) {
  QList<DBusMenuItemProperties> found;
  // No ids means every row that has been given one so far. Ids that match no row are skipped
  // without an error.
  for (const int id : ids.isEmpty() ? _actions.keys() : ids) {
    if (QAction* action = actionOf(id)) found.append({id, propertiesOf(*action, propertyNames)});
  }
  return found;
}

QDBusVariant DBusMenuExporter::GetProperty(int id, const QString& name) {
  QAction* action = actionOf(id);
  if (!action) {
    sendErrorReply(QDBusError::InvalidArgs, QStringLiteral("No such menu row"));
    return {};
  }
  return QDBusVariant(propertiesOf(*action, {name}).value(name));
}

void DBusMenuExporter::Event(int id, const QString& eventId, const QDBusVariant&, uint) {
  if (!handleEvent(id, eventId)) {
    sendErrorReply(QDBusError::InvalidArgs, QStringLiteral("No such menu row"));
  }
}

QList<int> DBusMenuExporter::EventGroup(const QList<DBusMenuEvent>& events) {
  QList<int> unknown;
  for (const DBusMenuEvent& event : events) {
    if (!handleEvent(event.id, event.eventId)) unknown << event.id;
  }
  // The call fails only when not one event found its row; with a partial failure the unknown ids
  // are the answer.
  if (!events.isEmpty() && unknown.size() == events.size()) {
    sendErrorReply(QDBusError::InvalidArgs, QStringLiteral("No such menu row"));
  }
  return unknown;
}

// Tells the panel that no refresh is needed before showing, since changes are announced through
// LayoutUpdated.
bool DBusMenuExporter::AboutToShow(int) { return false; }

QList<int> DBusMenuExporter::AboutToShowGroup(const QList<int>& ids, QList<int>& idErrors) {
  for (const int id : ids) {
    if (id != 0 && !actionOf(id)) idErrors << id;
  }
  return {};
}

bool DBusMenuExporter::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type == QEvent::ActionAdded || type == QEvent::ActionRemoved ||
      type == QEvent::ActionChanged) {
    announceChange();
  }
  return QObject::eventFilter(watched, event);
}

int DBusMenuExporter::idOf(QAction* action) {
  if (const auto found = _ids.constFind(action); found != _ids.constEnd()) return *found;
  const int id = _nextId++;
  _ids.insert(action, id);
  _actions.insert(id, action);
  // Without this cleanup a new action allocated at the same address would inherit the old row's
  // id. The pointer serves only as a hash key here and is not dereferenced.
  connect(action, &QObject::destroyed, this, [this, action, id] {
    _ids.remove(action);
    _actions.remove(id);
  });
  return id;
}

QMenu* DBusMenuExporter::menuOf(int id) const {
  if (id == 0) return _menu;
  QAction* action = actionOf(id);
  return action ? action->menu() : nullptr;
}

DBusMenuLayoutItem DBusMenuExporter::layoutOf(int id, QMenu* submenu, int depth,
                                              const QStringList& names) {
  DBusMenuLayoutItem item{id, {}, {}};
  if (id == 0) {
    item.properties =
        only({{QStringLiteral("children-display"), QStringLiteral("submenu")}}, names);
  } else {
    // Needs an id that is still known: GetLayout checks the one it is given, and the recursion
    // passes ids fresh from idOf().
    item.properties = propertiesOf(*actionOf(id), names);
  }
  // Depth 1 lists the direct rows without their children. A negative depth such as -1 only moves
  // further from 0, so the whole tree is returned.
  if (!submenu || depth == 0) return item;
  // A submenu is watched from the first time its rows are listed; one below the requested depth
  // waits for a deeper request.
  watch(*submenu);
  for (QAction* action : submenu->actions()) {
    item.children << layoutOf(idOf(action), action->menu(), depth - 1, names);
  }
  return item;
}

QVariantMap DBusMenuExporter::propertiesOf(QAction& action, const QStringList& names) const {
  QVariantMap properties;
  if (action.isSeparator()) {
    properties.insert(QStringLiteral("type"), QStringLiteral("separator"));
  } else {
    properties.insert(QStringLiteral("label"), dbusMenuLabel(action.text()));
    const QIcon icon = action.icon();
    // A theme name is preferred because the panel can then draw the icon from its own theme; only
    // an unnamed icon is sent as PNG bytes.
    if (!icon.name().isEmpty()) {
      properties.insert(QStringLiteral("icon-name"), icon.name());
    } else if (!icon.isNull()) {
      properties.insert(QStringLiteral("icon-data"), pngOf(icon));
    }
    if (action.menu()) {
      properties.insert(QStringLiteral("children-display"), QStringLiteral("submenu"));
    }
    if (!action.shortcut().isEmpty()) {
      properties.insert(QStringLiteral("shortcut"),
                        QVariant::fromValue(shortcutParts(action.shortcut())));
    }
  }
  // Both properties default to true in dbusmenu, so they are sent only when false.
  if (!action.isEnabled()) properties.insert(QStringLiteral("enabled"), false);
  if (!action.isVisible()) properties.insert(QStringLiteral("visible"), false);
  return only(properties, names);
}

bool DBusMenuExporter::handleEvent(int id, const QString& eventId) {
  QAction* action = actionOf(id);
  if (id != 0 && !action) return false;
  // Other event kinds, and clicks on disabled rows or rows with a submenu, count as handled but do
  // nothing; only an unknown id is an error.
  if (eventId == u"clicked" && action && action->isEnabled() && !action->menu()) {
    // With the action as context, the trigger is dropped if the action is deleted before the timer
    // fires.
    QTimer::singleShot(0, action, &QAction::trigger);
  }
  return true;
}

void DBusMenuExporter::watch(QMenu& menu) {
  // Runs again for every layout request; removing the filter first keeps a single registration per
  // menu.
  menu.removeEventFilter(this);
  menu.installEventFilter(this);
}

void DBusMenuExporter::announceChange() {
  // Only the first change queues a signal. Five changes in one turn raise the revision from 1 to
  // 2, not to 6.
  if (std::exchange(_changeAnnounced, true)) return;
  QTimer::singleShot(0, this, [this] {
    // Cleared before emitting, so a change made in response to the signal queues another
    // announcement.
    _changeAnnounced = false;
    emit LayoutUpdated(++_revision, 0);
  });
}

}  // namespace tickvale
