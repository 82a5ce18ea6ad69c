#include <QCoreApplication>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDateTime>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <qcoro/qcorotask.h>

#include "engine/clock.h"
#include "engine/value_codec.h"
#include "fake_shortcuts_portal.h"
#include "host/app_delegate.h"
#include "host/main_host_window.h"
#include "host/x11_connection.h"
#include "host_test_support.h"
#include "test_notification_server.h"
#include "test_status_notifier_watcher.h"

namespace tickvale {
namespace {

bool onX11() { return QGuiApplication::platformName() == u"xcb"; }

// The activation token the window was handed: on X11 the startup id it carries for the window
// manager; on Wayland the one the platform takes for its next activation request (a compositor
// without xdg-activation, as the headless one, leaves it there).
QByteArray activationTokenOf(QWindow& window) {
  if (!onX11()) return qgetenv("XDG_ACTIVATION_TOKEN");
  xcb_connection_t* connection = x11Connection();
  const xcb_atom_t atom = x11Atom(connection, "_NET_STARTUP_ID");
  xcb_get_property_reply_t* property = xcb_get_property_reply(
      connection,
      xcb_get_property(connection, 0, xcb_window_t(window.winId()), atom, XCB_ATOM_ANY, 0, 256),
      nullptr);
  // With no reply the token comes back empty, so a comparison with the expected one fails rather
  // than the test crashing.
  if (!property) return {};
  // Property data has a length and no terminating zero. The bytes are copied here because the
  // reply is freed just below.
  const QByteArray value(static_cast<const char*>(xcb_get_property_value(property)),
                         xcb_get_property_value_length(property));
  // xcb hands over replies allocated with malloc, and the caller has to free them.
  std::free(property);
  return value;
}

// An X11 tray manager as GTK and Xfce panels run one: it owns the tray selection and names the
// colour its icons should draw in.
struct FakeX11Tray {
  // Declared before window, whose initialiser needs the connection.
  xcb_connection_t* connection = x11Connection();
  xcb_window_t window = xcb_generate_id(connection);

  explicit FakeX11Tray(const QColor& text) {
    // The root window of the first screen, which matches the S0 in the selection name below.
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    // A selection needs a window as its owner. This one is input-only and never mapped, so nothing
    // appears on screen.
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
    // The property takes 16-bit channels, so a channel of 0xee is sent as 0xeeee.
    const QRgba64 rgb = text.rgba64();
    // Four colours of three channels each. Only the first, the foreground, is filled in; the other
    // nine numbers are zero.
    const uint32_t colours[12] = {rgb.red(), rgb.green(), rgb.blue()};
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window,
                        x11Atom(connection, "_NET_SYSTEM_TRAY_COLORS"), XCB_ATOM_CARDINAL, 32, 12,
                        colours);
    // Taken after the colours are set, so a client that finds the owner can already read them.
    xcb_set_selection_owner(connection, window, x11Atom(connection, "_NET_SYSTEM_TRAY_S0"),
                            XCB_CURRENT_TIME);
    // xcb only queues requests; without the flush they could stay in the buffer while the test
    // waits.
    xcb_flush(connection);
  }
  ~FakeX11Tray() {
    // The X server releases the selection when its owner window is destroyed, so the tray is gone
    // for the tests that follow.
    xcb_destroy_window(connection, window);
    xcb_flush(connection);
  }
};

// A call from the panel's connection to the tray item, answered while the test's event loop
// runs.
QDBusMessage callTrayItem(testing::TestStatusNotifierWatcher& panel, const QString& path,
                          const QString& interface, const QString& method,
                          const QVariantList& arguments = {}) {
  // The tray item lives in this same process, so the call is addressed to the process's own
  // session connection and sent from the panel's separate one.
  QDBusMessage call = QDBusMessage::createMethodCall(QDBusConnection::sessionBus().baseService(),
                                                     path, interface, method);
  call.setArguments(arguments);
  // BlockWithGui keeps the event loop running while it waits. A plain blocking call would stop the
  // host in this process from answering, and would end in the timeout.
  return panel.bus().call(call, QDBus::BlockWithGui, 5000);
}

// The id of the first row of layout, at any depth, whose label is label.
std::optional<int> rowLabelled(const DBusMenuLayoutItem& layout, const QString& label) {
  for (const DBusMenuLayoutItem& child : layout.children) {
    // A row is compared before its submenu is searched, so a parent wins over a child with the
    // same label.
    if (child.properties.value(QStringLiteral("label")).toString() == label) return child.id;
    if (auto found = rowLabelled(child, label)) return found;
  }
  return std::nullopt;
}

// Several rounds, because handling one event can post the next. It does not wait for anything that
// has yet to arrive, such as a D-Bus signal; waitUntil is for that.
void drainEvents() {
  for (int round = 0; round < 10; ++round) QCoreApplication::processEvents();
}

// The host as the executable wires it, with App's end of the channel in the test's hands.
struct Host : ::testing::Test {
  // Owns the notification server name before the host looks for one.
  testing::TestNotificationServer notificationServer;
  // The start-at-login entry and the notice mark lie in here, so each test begins as on a first
  // run and leaves the user's own configuration alone.
  QTemporaryDir config;
  QString autostartPath =
      config.filePath(QStringLiteral("autostart/org.tickvale.Tickvale.desktop"));
  // While this file is missing, the notice about running without a tray has still to be given.
  QString backgroundNoticeMark =
      config.filePath(QStringLiteral("Tickvale/background-start-explained"));
  // Members are constructed in the order of declaration, so the notification server and both paths
  // above exist by the time the delegate is built.
  AppDelegate delegate{
      systemClock(), QDBusConnection::sessionBus(), {{}, autostartPath, backgroundNoticeMark}};
  MainHostWindow window;
  MethodChannel app{QStringLiteral("org.tickvale/macos")};
  std::vector<MethodCall> callsToApp;

  void attach() {
    // Set before the delegate gets the channel, so that calls it has been holding back find a
    // handler.
    app.setMethodCallHandler([this](const MethodCall& call, const MethodResult& result) {
      callsToApp.push_back(call);
      // The one call whose answer the host shows to the user; the others are just acknowledged.
      if (call.method == u"onSnoozeTyped") {
        result.success(Value::Map{{"title", QStringLiteral("Купить хлеб")},
                                  {"body", QStringLiteral("Snoozed until tomorrow at 09:00")}});
      } else {
        result.success();
      }
    });
    delegate.attachHostWindow(window, app);
  }

  // Runs the event loop until the reply is there. It does not suit quitApp, which ends the loop,
  // or the choosers, which reply only after the test has closed their dialog.
  MethodReply callHost(const QString& method, Value arguments = {}) {
    return QCoro::waitFor(app.call(method, std::move(arguments)));
  }
};

// Builds a complete set of notification fields and then drops the named ones, so a test states
// only what is missing.
Value notification(std::initializer_list<const char*> withoutKeys) {
  Value::Map map{{"id", 7},
                 {"title", QStringLiteral("Купить хлеб")},
                 {"body", QStringLiteral("завтра в 7:00")},
                 {"dueAtMs", 1000}};
  for (const char* key : withoutKeys) map.erase(QString::fromLatin1(key));
  return map;
}

TEST_F(Host, AnswersEveryMethodAsTheChannelContractSays) {
  attach();
  const MethodReply badArgs = MethodReply::failure(QStringLiteral("BAD_ARGS"),
                                                   QStringLiteral("Missing notification fields"));
  Value::Map titleNotText = *notification({}).asMap();
  // A required field of the wrong type has to be refused just like one that is absent.
  titleNotText[QStringLiteral("title")] = 5;
  // The rows show where the host is strict and where it is lenient: showNotification needs its id,
  // title and body, and setStartAtLogin needs a bool, while "items" set to 3 or a missing menu
  // update still succeeds. Method names are case-sensitive, as the lower-case d in
  // getSupportdirectory shows, and onReminderAction runs only from the host to App.
  const struct {
    const char* method;
    Value arguments;
    MethodReply expected;
  } cases[] = {
      {"requestNotificationPermission", Value(), MethodReply::success(true)},
      {"showNotification", notification({}), MethodReply::success(true)},
      {"showNotification", notification({"body"}), badArgs},
      {"showNotification", notification({"id"}), badArgs},
      {"showNotification", titleNotText, badArgs},
      {"showNotification", Value(), badArgs},
      {"scheduleNotification", notification({"dueAtMs"}), MethodReply::success(true)},
      {"syncScheduledNotifications", Value::Map{{"items", 3}}, MethodReply::success(true)},
      {"dismissNotification", Value(), MethodReply::success(true)},
      {"updateMenuBar", Value(), MethodReply::success(true)},
      {"showMainWindow", Value::Map{{"focusComposer", QStringLiteral("yes")}},
       MethodReply::success(true)},
      {"playUiSound", Value::Map{{"path", QStringLiteral("/missing.wav")}}, MethodReply::success()},
      {"getStartAtLogin", Value(), MethodReply::success(false)},
      {"setStartAtLogin", Value::Map{{"enabled", 1}},
       MethodReply::failure(QStringLiteral("BAD_ARGS"), QStringLiteral("Missing enabled"))},
      // No updater yet: "busy" would tell the user an update is already running.
      {"installUpdate", Value(), MethodReply::notImplemented()},
      {"getSupportdirectory", Value(), MethodReply::notImplemented()},
      {"onReminderAction", Value(), MethodReply::notImplemented()},
  };
  for (const auto& testCase : cases) {
    SCOPED_TRACE(testCase.method);
    EXPECT_EQ(callHost(QString::fromLatin1(testCase.method), testCase.arguments),
              testCase.expected);
  }
  EXPECT_TRUE(callsToApp.empty()) << "a focusComposer that is not a bool counts as false";
}

// The arguments of syncScheduledNotifications with every item pre-encoded, as App sends them; an
// item already encoded goes out as its bytes are, well-formed or not.
QByteArray syncArguments(Value::List items) {
  for (Value& item : items) {
    // Items that already carry bytes pass through unchanged, which is how a test gets malformed
    // bytes into an otherwise regular message.
    if (!item.asEncoded()) item = ValueCodec::preEncode(item);
  }
  return ValueCodec::encode(Value::Map{{"items", std::move(items)}});
}

TEST_F(Host, AListWithAnythingMalformedIsRefusedWholeThoughMostOfItIsKnown) {
  attach();
  // An hour ahead, so the notifications stay pending and none is shown while the test runs.
  const qint64 later = QDateTime::currentMSecsSinceEpoch() + 3'600'000;
  const auto ahead = [later](std::int64_t id) {
    return Value::Map{{"id", id},
                      {"title", QStringLiteral("Купить хлеб")},
                      {"body", QStringLiteral("завтра в 7:00")},
                      {"dueAtMs", later + id}};
  };
  const auto send = [this](const QByteArray& arguments) {
    // Sent as encoded bytes, so the damage reaches the host exactly as it was made.
    return callHost(QStringLiteral("syncScheduledNotifications"), Value(Value::Encoded{arguments}));
  };
  const Value::List known{ahead(1), ahead(2), ahead(3)};
  ASSERT_EQ(send(syncArguments(known)), MethodReply::success(true));
  // The state each row must leave behind: ids 1 to 3 and nothing else.
  const QStringList pending = delegate.notifications().pendingIdentifiers();
  ASSERT_EQ(pending.size(), 3);

  // Each new item comes after a well-formed new one, which must not be applied either.
  const auto withNew = [&](Value last) {
    Value::List items = known;
    // If a bad list were applied up to its fault, this well-formed item would show up as a fourth
    // pending one.
    items.push_back(ahead(4));
    items.push_back(std::move(last));
    return syncArguments(std::move(items));
  };
  QByteArray brokenText = ValueCodec::encode(ahead(9));
  // 0xd0 is the lead byte of a two-byte Cyrillic letter; putting '(' after it breaks the UTF-8
  // without changing any length.
  brokenText[brokenText.indexOf('\xd0') + 1] = '(';
  Value::Map withTwin = ahead(9);
  // A Map cannot hold a key twice, so a key of the same length goes in first and is renamed to
  // "id" in the encoded bytes.
  withTwin.emplace(QStringLiteral("ie"), 1);
  // Lists inside lists, as deep as an item alone may hold but not an item of this list.
  Value deep = Value::List{};
  // Makes 255 levels. The item's map, the items list and the arguments map bring that to 258,
  // while the codec accepts 257.
  for (int level = 1; level < 255; ++level) deep = Value::List{deep};
  Value::Map tooDeep = ahead(9);
  tooDeep.emplace(QStringLiteral("deep"), deep);
  // A valid message of five items whose last one the host already knows. Cutting it by 3 bytes
  // damages that item, and cutting off the whole item leaves a count of five with four present.
  const QByteArray lastKnownAgain = withNew(known[0]);
  const struct {
    const char* name;
    QByteArray arguments;
    bool refused;
  } cases[] = {
      {"invalid UTF-8", withNew(Value(Value::Encoded{brokenText})), true},
      {"a key twice",
       withNew(Value(Value::Encoded{ValueCodec::encode(withTwin).replace("\x02ie", "\x02id")})),
       true},
      {"nested too deeply", withNew(tooDeep), true},
      {"trailing bytes", withNew(known[0]) + '\0', true},
      {"cut inside a known item", lastKnownAgain.chopped(3), true},
      {"a known item fewer than counted",
       lastKnownAgain.chopped(ValueCodec::encode(known[0]).size()), true},
      {"an item that is no map", withNew(5), false},
  };
  for (const auto& testCase : cases) {
    SCOPED_TRACE(testCase.name);
    bool refusedByDecoder = false;
    // Runs the ordinary decoder first, so a row's refused flag is confirmed independently of how
    // the host reads the list.
    try {
      ValueCodec::decode(testCase.arguments);
    } catch (const DecodeError&) {
      refusedByDecoder = true;
    }
    ASSERT_EQ(refusedByDecoder, testCase.refused) << "the case is not what it says";
    const MethodReply reply = send(testCase.arguments);
    if (testCase.refused) {
      EXPECT_EQ(reply.error().code, QStringLiteral("DECODE_ERROR"));
    } else {
      EXPECT_EQ(reply, MethodReply::success(true));
    }
    // This holds for the accepted row as well: a list with the number 5 among its items is
    // answered with success, yet item 4 is not scheduled.
    EXPECT_EQ(delegate.notifications().pendingIdentifiers(), pending);
  }
  // With a valid last item the same list does go through, so the refusals above came from that
  // item. Item 1 appears twice but counts once, which gives 4.
  EXPECT_EQ(send(withNew(known[0])), MethodReply::success(true));
  EXPECT_EQ(delegate.notifications().pendingIdentifiers().size(), 4);
}

TEST_F(Host, SupportDirectoryIsCreatedOwnerOnlyOrReportsTheSystemError) {
  attach();
  QTemporaryDir root;
  const QByteArray savedDataHome = qgetenv("XDG_DATA_HOME");
  // The host runs in this process, so changing the variable here redirects its data directory; the
  // old value is put back at the end.
  qputenv("XDG_DATA_HOME", root.filePath("data").toUtf8());

  const QString expected = root.filePath("data/Tickvale");
  // The second pass finds the directory already there and must give the same answer.
  for (int attempt = 0; attempt < 2; ++attempt) {
    EXPECT_EQ(callHost(QStringLiteral("getSupportDirectory")), MethodReply::success(expected));
  }
  // The mask covers the permission bits of the group and of others, none of which may be set.
  EXPECT_EQ(QFile::permissions(expected) & 0x0077, QFileDevice::Permissions());

  // A plain file in place of the data directory makes creating a folder below it fail, and the
  // system's own error text is what App receives.
  QFile plainFile(root.filePath("plain-file"));
  ASSERT_TRUE(plainFile.open(QIODevice::WriteOnly));
  qputenv("XDG_DATA_HOME", plainFile.fileName().toUtf8());
  EXPECT_EQ(callHost(QStringLiteral("getSupportDirectory")),
            MethodReply::failure(QStringLiteral("FS_ERROR"), QStringLiteral("Not a directory")));
  qputenv("XDG_DATA_HOME", savedDataHome);
}

TEST_F(Host, MenuBarUpdatesMergeLabelsAndKeepRowsUnlessNewOnesCome) {
  attach();
  const Value rows = Value::List{Value::Map{{"id", 1}}, Value::Map{{"id", 2}}};
  callHost(QStringLiteral("updateMenuBar"),
           Value::Map{{"activeCount", 4},
                      {"overdueCount", 2},
                      {"labels", Value::Map{{"done", QStringLiteral("Done")},
                                            {"language", QStringLiteral("en")}}},
                      {"items", rows}});
  EXPECT_EQ(delegate.menuState().activeCount, 4);
  EXPECT_EQ(delegate.menuState().labels.value("done"), QStringLiteral("Done"));
  EXPECT_EQ(delegate.menuState().labels.value("language"), QStringLiteral("en"));
  // This label was not sent, so it still has its built-in text.
  EXPECT_EQ(delegate.menuState().labels.value("snooze10m"), QStringLiteral("+10 мин"));

  // One item that is not a map makes the host ignore the whole list, so the earlier two rows stay.
  const Value notAllMaps = Value::List{Value::Map{{"id", 3}}, 5};
  callHost(QStringLiteral("updateMenuBar"),
           Value::Map{{"activeCount", QStringLiteral("4")},
                      {"labels", Value::Map{{"snooze10m", QStringLiteral("+10 min")}}},
                      {"items", notAllMaps}});
  // Counts are replaced on each update instead of merged: text where a number belongs gives 0, and
  // so does the missing overdueCount, which was 2 before.
  EXPECT_EQ(delegate.menuState().activeCount, 0);
  EXPECT_EQ(delegate.menuState().overdueCount, 0);
  EXPECT_EQ(delegate.menuState().labels.value("done"), QStringLiteral("Done"));
  EXPECT_EQ(delegate.menuState().labels.value("snooze10m"), QStringLiteral("+10 min"));
  EXPECT_EQ(Value(delegate.menuState().items), rows);
}

TEST_F(Host, ResponsesBeforeTheChannelExistsKeepOnlyTheNewestOfEachKind) {
  // Nothing can be sent yet, so the delegate has to hold these back. The action for 4 replaces the
  // one for 3, while the request to open 8 is of another kind and is kept next to it.
  delegate.deliverReminderAction(3, QStringLiteral("ACTION_DONE"));
  delegate.deliverReminderAction(4, QStringLiteral("ACTION_SNOOZE_10M"));
  delegate.deliverOpenReminder(8);
  attach();
  drainEvents();
  ASSERT_EQ(callsToApp.size(), 2u);
  EXPECT_EQ(callsToApp[0].method, QStringLiteral("onReminderAction"));
  EXPECT_EQ(callsToApp[0].arguments,
            Value(Value::Map{{"id", 4}, {"action", QStringLiteral("ACTION_SNOOZE_10M")}}));
  EXPECT_EQ(callsToApp[1].method, QStringLiteral("onOpenReminder"));
  EXPECT_EQ(callsToApp[1].arguments, Value(Value::Map{{"id", 8}}));
}

TEST_F(Host, WindowHasTheInitialGeometry) {
  EXPECT_EQ(window.size(), QSize(380, 740));
  // The window opens at its least width and can shrink only in height, from 740 to 560.
  EXPECT_EQ(window.minimumSize(), QSize(380, 560));
  EXPECT_EQ(window.title(), QStringLiteral("Tickvale"));
  // The available area leaves out space reserved by panels, so the centre can differ from that of
  // the whole screen.
  const QRect available = window.screen()->availableGeometry();
  EXPECT_EQ(window.geometry().center(), available.center());
}

TEST_F(Host, ClosingKeepsTheWindowUntilQuittingAndShowingBringsItBack) {
  attach();
  window.show();
  // Without a system tray (as here) the window is minimised rather than hidden, so the user can
  // always get back to it.
  EXPECT_FALSE(window.close());
  EXPECT_TRUE(window.windowStates().testFlag(Qt::WindowMinimized));

  // One call has two effects here: the window is restored, and App is told to focus the composer
  // because the flag is true.
  callHost(QStringLiteral("showMainWindow"), Value::Map{{"focusComposer", true}});
  drainEvents();
  EXPECT_FALSE(window.windowStates().testFlag(Qt::WindowMinimized));
  EXPECT_TRUE(window.isVisible());
  ASSERT_EQ(callsToApp.size(), 1u);
  EXPECT_EQ(callsToApp[0].method, QStringLiteral("onFocusComposer"));

  // Quitting ends the event loop, so the answer is collected without running one.
  std::optional<MethodReply> quitReply;
  app.invokeMethod(QStringLiteral("quitApp"), {},
                   [&quitReply](const MethodReply& reply) { quitReply = reply; });
  drainEvents();
  EXPECT_EQ(quitReply, MethodReply::success(true));
  EXPECT_TRUE(delegate.isQuitting());
  // The same close() that was refused above goes through once the host is quitting.
  EXPECT_TRUE(window.close());
  EXPECT_FALSE(window.isVisible());
}

TEST_F(Host, TheTrayIconReachesAPanelThatStartsLaterAndAgainAfterItRestarts) {
  attach();
  // Compares two conditions: on X11 it waits for the icon to appear, and elsewhere it holds as
  // long as there is none.
  ASSERT_TRUE(testing::waitUntil([&] {
    return (delegate.statusItem()->x11Icon() != nullptr) == onX11();
  })) << "without a StatusNotifierItem panel the icon docks in the X11 tray, on X11 only";
  // The item registers under the unique name of the process's bus connection.
  const QString item = QDBusConnection::sessionBus().baseService();
  {
    // Exists only inside this block; its destruction at the closing brace plays the part of the
    // panel going away.
    testing::TestStatusNotifierWatcher panel;
    ASSERT_TRUE(panel.ownsName());
    ASSERT_TRUE(testing::waitUntil([&] { return panel.registeredItems() == QStringList{item}; }));
    EXPECT_TRUE(testing::waitUntil([&] { return delegate.statusItem()->x11Icon() == nullptr; }))
        << "one icon, not two";
  }
  testing::TestStatusNotifierWatcher restarted;
  // attach() is not called again, so the delegate has to notice the new panel and register by
  // itself.
  ASSERT_TRUE(testing::waitUntil([&] { return restarted.registeredItems() == QStringList{item}; }));
}

TEST_F(Host, APanelDrawsTheTrayMenuAndItsClicksBringTheWindowWithTheirToken) {
  testing::TestStatusNotifierWatcher panel;
  // The delegate learns of the panel over the bus, so the test waits until it has before it
  // attaches.
  ASSERT_TRUE(testing::waitUntil([&] { return delegate.systemTrayAvailable(); }));
  attach();
  callHost(QStringLiteral("updateMenuBar"),
           Value::Map{{"activeCount", 2},
                      {"labels", Value::Map{{"appTitle", QStringLiteral("Tickvale")},
                                            {"settings", QStringLiteral("Settings & more…")}}}});
  ASSERT_TRUE(testing::waitUntil([&] { return !panel.registeredItems().isEmpty(); }));
  const QString itemInterface = QStringLiteral("org.kde.StatusNotifierItem");
  // Read over D-Bus as a panel would, so the conversion of the tooltip to its wire format is
  // checked as well.
  const QDBusMessage toolTip =
      callTrayItem(panel, QStringLiteral("/StatusNotifierItem"),
                   QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"),
                   {itemInterface, QStringLiteral("ToolTip")});
  ASSERT_EQ(toolTip.type(), QDBusMessage::ReplyMessage) << toolTip.errorMessage().toStdString();
  StatusNotifierToolTip shownTip;
  // Get wraps the property in a variant, and the structure inside arrives still marshalled, so it
  // is unpacked in two steps.
  toolTip.arguments()[0].value<QDBusVariant>().variant().value<QDBusArgument>() >> shownTip;
  EXPECT_EQ(shownTip.title, QStringLiteral("Tickvale — 2"));
  // A panel can take the icon either as pixels or by theme name; one of the two is enough.
  EXPECT_FALSE(shownTip.images.isEmpty() && shownTip.iconName.isEmpty());

  // The token comes in a call of its own ahead of the click, so the host has to keep it until
  // Activate arrives.
  callTrayItem(panel, QStringLiteral("/StatusNotifierItem"), itemInterface,
               QStringLiteral("ProvideXdgActivationToken"), {QStringLiteral("tray-token_TIME9")});
  callTrayItem(panel, QStringLiteral("/StatusNotifierItem"), itemInterface,
               QStringLiteral("Activate"), {0, 0});
  ASSERT_TRUE(testing::waitUntil([&] { return window.isVisible(); }));
  EXPECT_EQ(activationTokenOf(window), "tray-token_TIME9");
  // Hidden again, so that the visible window further down can only come from the menu click.
  window.hide();

  const QString menuInterface = QStringLiteral("com.canonical.dbusmenu");
  // Asks for the tree below the root row 0, with -1 for unlimited depth and an empty list for all
  // properties.
  const QDBusMessage layoutReply =
      callTrayItem(panel, QStringLiteral("/MenuBar"), menuInterface, QStringLiteral("GetLayout"),
                   {0, -1, QStringList()});
  ASSERT_EQ(layoutReply.type(), QDBusMessage::ReplyMessage)
      << layoutReply.errorMessage().toStdString();
  DBusMenuLayoutItem layout;
  // The first value of the reply is the layout's revision; the tree is the second.
  layoutReply.arguments()[1].value<QDBusArgument>() >> layout;
  // The label is compared exactly, so the ampersand has to reach the panel as a plain character.
  const std::optional<int> settings = rowLabelled(layout, QStringLiteral("Settings & more…"));
  ASSERT_TRUE(settings);
  // Searches the top-level rows only, which is where the settings row has to be.
  const QVariant shortcut =
      std::find_if(layout.children.begin(), layout.children.end(), [&](auto& row) {
        return row.id == *settings;
      })->properties.value(QStringLiteral("shortcut"));
  // A shortcut is a list of key combinations, each a list of key names, so a single Control+comma
  // is a list within a list.
  EXPECT_EQ(qdbus_cast<QList<QStringList>>(shortcut),
            (QList<QStringList>{{QStringLiteral("Control"), QStringLiteral("comma")}}));
  // The arguments are the row, the kind of event, its data and a timestamp.
  callTrayItem(panel, QStringLiteral("/MenuBar"), menuInterface, QStringLiteral("Event"),
               {*settings, QStringLiteral("clicked"), QVariant::fromValue(QDBusVariant(0)), 0u});
  ASSERT_TRUE(testing::waitUntil([&] { return !callsToApp.empty(); }));
  EXPECT_EQ(callsToApp.back().method, QStringLiteral("onOpenSettings"));
  EXPECT_TRUE(window.isVisible());

  // A click on a row that does not exist has to come back as a D-Bus error, not as an empty
  // success.
  const QDBusMessage unknownRow =
      callTrayItem(panel, QStringLiteral("/MenuBar"), menuInterface, QStringLiteral("Event"),
                   {9999, QStringLiteral("clicked"), QVariant::fromValue(QDBusVariant(0)), 0u});
  EXPECT_EQ(unknownRow.type(), QDBusMessage::ErrorMessage);
}

TEST_F(Host, OnTheX11TrayTheIconIsDrawnInThePanelsColour) {
  if (!onX11()) GTEST_SKIP() << "an X11 tray needs an X server";
  const QColor panelText(0xee, 0xee, 0xec);
  // Set up before attach(), so the tray and its colours are there when the icon docks.
  FakeX11Tray x11Tray(panelText);
  attach();
  callHost(QStringLiteral("updateMenuBar"),
           Value::Map{{"labels", Value::Map{{"menuBarDisplay", QStringLiteral("bell")}}}});
  ASSERT_TRUE(testing::waitUntil([&] { return delegate.statusItem()->x11Icon() != nullptr; }));
  const QImage image = delegate.statusItem()->x11Icon()->icon().pixmap(22).toImage();
  int inPanelColour = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      // Counts exact matches only. Blended pixels at the edges of the drawing do not match, so the
      // check asks for more than 10 and not for a share of the image.
      if (image.pixelColor(x, y).rgba() == panelText.rgba()) ++inPanelColour;
    }
  }
  EXPECT_GT(inPanelColour, 10);
}

TEST_F(Host, TheQuickReminderShortcutIsBoundThroughThePortalAndAPressOpensTheComposer) {
  // The portal has to be on the bus before the delegate tries to bind the shortcut.
  testing::FakeShortcutsPortal portal;
  ASSERT_TRUE(portal.registered());
  attach();
  const Value labels =
      Value::Map{{"labels", Value::Map{{"quickAdd", QStringLiteral("Быстрое напоминание…")}}}};
  // Binding follows this update because the portal shows the user a description, and that text
  // comes from the quickAdd label.
  callHost(QStringLiteral("updateMenuBar"), labels);
  ASSERT_TRUE(testing::waitUntil([&] { return delegate.quickAddShortcut().has_value(); }));
  EXPECT_EQ(*delegate.quickAddShortcut(), QStringLiteral("Ctrl+Alt+R"));
  ASSERT_EQ(portal.bound().size(), 1u);
  const testing::FakeShortcut& bound = portal.bound()[0];
  EXPECT_EQ(bound.id, QStringLiteral("quick-add"));
  // The menu label ends in an ellipsis, which the description must not carry over.
  EXPECT_EQ(bound.properties.value(QStringLiteral("description")).toString(),
            QStringLiteral("Быстрое напоминание"));
  EXPECT_EQ(bound.properties.value(QStringLiteral("preferred_trigger")).toString(),
            QStringLiteral("CTRL+ALT+r"));

  // Sends the same labels once more; the last line checks that this did not bind the shortcut a
  // second time.
  callHost(QStringLiteral("updateMenuBar"), labels);
  portal.press(QStringLiteral("quick-add"), QStringLiteral("shortcut-token_TIME5"));
  ASSERT_TRUE(testing::waitUntil([&] { return window.isVisible(); }));
  // The token that came with the key press has to reach the window, or the window manager could
  // not link its activation to the user's action.
  EXPECT_EQ(activationTokenOf(window), "shortcut-token_TIME5");
  drainEvents();
  ASSERT_EQ(callsToApp.size(), 1u);
  EXPECT_EQ(callsToApp[0].method, QStringLiteral("onFocusComposer"));
  EXPECT_EQ(portal.bound().size(), 1u) << "bound once";
}

TEST_F(Host, WithoutAShortcutsPortalNoShortcutIsClaimed) {
  attach();
  callHost(QStringLiteral("updateMenuBar"),
           Value::Map{{"labels", Value::Map{{"quickAdd", QStringLiteral("Quick reminder…")}}}});
  // That something does not happen cannot be polled for, so the test gives it a fixed time to
  // appear.
  testing::settle(300);
  EXPECT_EQ(delegate.quickAddShortcut(), std::nullopt);
}

TEST_F(Host, WithATrayClosingHidesTheWindow) {
  testing::TestStatusNotifierWatcher tray;
  ASSERT_TRUE(tray.ownsName());
  // Closing hides or minimises depending on whether a tray is known, so the test waits until the
  // delegate has found it.
  ASSERT_TRUE(testing::waitUntil([&] { return delegate.systemTrayAvailable(); }));
  attach();
  window.show();
  EXPECT_FALSE(window.close());
  EXPECT_FALSE(window.isVisible()) << "the tray icon brings it back";
  EXPECT_FALSE(window.windowStates().testFlag(Qt::WindowMinimized));
}

TEST_F(Host, StartAtLoginFollowsTheUsersChoiceAndIsNotOfferedFromABuildTree) {
  attach();
  const auto startAtLogin = [&] { return callHost(QStringLiteral("getStartAtLogin")).value(); };
  const auto setStartAtLogin = [&](bool enabled) {
    return callHost(QStringLiteral("setStartAtLogin"), Value::Map{{"enabled", enabled}});
  };
  // A precondition of the test: the first-run expectation below applies to a binary inside a build
  // tree.
  ASSERT_TRUE(AutostartEntry::isInBuildTree(QCoreApplication::applicationFilePath()));
  delegate.setUpAutostart();
  EXPECT_EQ(startAtLogin(), Value(false)) << "a first run from a build tree writes nothing";
  EXPECT_EQ(setStartAtLogin(true), MethodReply::success(true));
  EXPECT_EQ(startAtLogin(), Value(true));
  QFile entry(autostartPath);
  ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
  // The path is quoted in the Exec line, and the flag makes a start at login a background start.
  EXPECT_TRUE(entry.readAll().contains(
      (QStringLiteral("\nExec=\"") + QCoreApplication::applicationFilePath() + "\" --background\n")
          .toUtf8()));

  EXPECT_EQ(setStartAtLogin(false), MethodReply::success(true));
  EXPECT_EQ(startAtLogin(), Value(false));
  // Stands for the next run of the program, after the user has switched the entry off.
  delegate.setUpAutostart();
  EXPECT_EQ(startAtLogin(), Value(false)) << "a later run undid the user's choice";
  // Having refused once does not block a later explicit choice.
  EXPECT_EQ(setStartAtLogin(true), MethodReply::success(true));
  EXPECT_EQ(startAtLogin(), Value(true));
}

// Carries the text of the background notice, which the host cannot show until App has sent it.
const Value kNoticeLabels = Value::Map{
    {"labels", Value::Map{{"appTitle", QStringLiteral("Tickvale")},
                          {"runningWithoutTray",
                           QStringLiteral("Tickvale is running — open it from the menu")}}}};

TEST_F(Host, TheFirstBackgroundStartWithoutATrayShowsNothingButSaysWhereTickvaleIs) {
  using namespace std::chrono_literals;
  attach();
  delegate.startInBackground(0ms);
  testing::settle(300);
  EXPECT_FALSE(window.isVisible()) << "a compositor may show a window minimised before its map";
  EXPECT_TRUE(notificationServer.notifyCalls.empty()) << "App has not sent the text yet";

  callHost(QStringLiteral("updateMenuBar"), kNoticeLabels);
  ASSERT_TRUE(testing::waitUntil([&] { return notificationServer.notifyCalls.size() == 1; }));
  const testing::TestNotificationServer::Notification notice = notificationServer.notifyCalls[0];
  EXPECT_EQ(notice.body, QStringLiteral("Tickvale is running — open it from the menu"));
  // Actions come as pairs of key and label. The single pair "default" with an empty label stands
  // for a click on the body, so no button is drawn.
  EXPECT_EQ(notice.actions, (QStringList{QStringLiteral("default"), QString()})) << "no buttons";
  notificationServer.pressAction(notice.id, QStringLiteral("default"),
                                 QStringLiteral("notice-token_TIME3"));
  ASSERT_TRUE(testing::waitUntil([&] { return window.isVisible(); }));
  EXPECT_EQ(activationTokenOf(window), "notice-token_TIME3");
  drainEvents();
  EXPECT_TRUE(callsToApp.empty()) << "the notice opens no reminder";

  // Hidden before the second start, so a visible window afterwards would be that start's doing.
  window.hide();
  delegate.startInBackground(0ms);
  // The text is available this time too, so the silence that follows is not for lack of it.
  callHost(QStringLiteral("updateMenuBar"), kNoticeLabels);
  testing::settle(300);
  EXPECT_EQ(notificationServer.notifyCalls.size(), 1u) << "said once, on the first such start";
  EXPECT_FALSE(window.isVisible());
}

TEST_F(Host, ABackgroundStartWithATrayShowsNothingAndSaysNothing) {
  using namespace std::chrono_literals;
  testing::TestStatusNotifierWatcher tray;
  ASSERT_TRUE(testing::waitUntil([&] { return delegate.systemTrayAvailable(); }));
  attach();
  // Sent before the start, so that a missing text cannot be the reason why no notice appears.
  callHost(QStringLiteral("updateMenuBar"), kNoticeLabels);
  delegate.startInBackground(0ms);
  testing::settle(300);
  EXPECT_FALSE(window.isVisible());
  EXPECT_TRUE(notificationServer.notifyCalls.empty());
  EXPECT_FALSE(QFileInfo::exists(backgroundNoticeMark)) << "a later start without a tray is told";
}

TEST_F(Host, NotificationButtonsAndBodyClicksReachApp) {
  attach();
  callHost(QStringLiteral("showNotification"), notification({"dueAtMs"}));
  ASSERT_TRUE(testing::waitUntil([&] { return notificationServer.notifyCalls.size() == 1; }));
  // The server numbers its notifications itself. Presses and dismissals use this id, while App
  // gets the reminder's own id, 7.
  const uint shownId = notificationServer.notifyCalls[0].id;

  notificationServer.pressAction(shownId, QStringLiteral("ACTION_TOMORROW"));
  ASSERT_TRUE(testing::waitUntil([&] { return callsToApp.size() == 1; }));
  EXPECT_EQ(callsToApp[0].method, QStringLiteral("onReminderAction"));
  EXPECT_EQ(callsToApp[0].arguments,
            Value(Value::Map{{"id", 7}, {"action", QStringLiteral("ACTION_TOMORROW")}}));
  EXPECT_FALSE(window.isVisible()) << "a button does not bring the window forward";

  // Presses the same notification again, now on its body, and with a token as a desktop passes
  // along with a click.
  notificationServer.pressAction(shownId, QStringLiteral("default"),
                                 QStringLiteral("notification-token_TIME7"));
  ASSERT_TRUE(testing::waitUntil([&] { return callsToApp.size() == 2; }));
  EXPECT_EQ(callsToApp[1].method, QStringLiteral("onOpenReminder"));
  EXPECT_EQ(callsToApp[1].arguments, Value(Value::Map{{"id", 7}}));
  EXPECT_TRUE(window.isVisible()) << "a body click brings the window forward";
  EXPECT_EQ(activationTokenOf(window), "notification-token_TIME7")
      << "the window manager cannot tell which request the window answers";

  notificationServer.dismiss(shownId);
  // Waits until the host has taken in the dismissal; only after that does an unchanged number of
  // calls mean anything.
  ASSERT_TRUE(
      testing::waitUntil([&] { return delegate.notifications().shownIdentifiers().isEmpty(); }));
  testing::settle();
  EXPECT_EQ(callsToApp.size(), 2u) << "a dismissal is not reported to App";
}

TEST_F(Host, ATimeTypedIntoANotificationGoesToAppAndItsAnswerIsShown) {
  attach();
  callHost(QStringLiteral("showNotification"), notification({"dueAtMs"}));
  ASSERT_TRUE(testing::waitUntil([&] { return notificationServer.notifyCalls.size() == 1; }));
  // Typing into the notification leads to a round trip: the text goes to App, and App's reply
  // comes back as a second notification.
  notificationServer.reply(notificationServer.notifyCalls[0].id, QStringLiteral("tomorrow 9"));
  ASSERT_TRUE(testing::waitUntil([&] { return notificationServer.notifyCalls.size() == 2; }));
  ASSERT_EQ(callsToApp.size(), 1u);
  EXPECT_EQ(callsToApp[0].method, QStringLiteral("onSnoozeTyped"));
  EXPECT_EQ(callsToApp[0].arguments,
            Value(Value::Map{{"id", 7}, {"text", QStringLiteral("tomorrow 9")}}));
  const testing::TestNotificationServer::Notification& answer = notificationServer.notifyCalls[1];
  // Summary and body are the title and body that the handler in attach() returned, not something
  // the host made up.
  EXPECT_EQ(answer.summary, QStringLiteral("Купить хлеб"));
  EXPECT_EQ(answer.body, QStringLiteral("Snoozed until tomorrow at 09:00"));
  // The answer offers no snooze buttons, only the click on its body.
  EXPECT_EQ(answer.actions, (QStringList{QStringLiteral("default"), QString()}));
  EXPECT_FALSE(window.isVisible());
}

TEST_F(Host, TwoButtonPressesBeforeTheChannelExistsDeliverOnlyTheSecond) {
  // Handed straight to the notification service, because without a channel App cannot ask for it.
  delegate.notifications().deliver(*NotificationRequest::read(notification({}), false));
  ASSERT_TRUE(testing::waitUntil([&] { return notificationServer.notifyCalls.size() == 1; }));
  const uint shownId = notificationServer.notifyCalls[0].id;
  notificationServer.pressAction(shownId, QStringLiteral("ACTION_SNOOZE_10M"));
  notificationServer.pressAction(shownId, QStringLiteral("ACTION_DONE"));
  // Both presses travel over the bus. Attaching before they arrive would deliver each at once and
  // leave nothing to replace.
  testing::settle(300);
  attach();
  drainEvents();
  ASSERT_EQ(callsToApp.size(), 1u);
  EXPECT_EQ(callsToApp[0].arguments,
            Value(Value::Map{{"id", 7}, {"action", QStringLiteral("ACTION_DONE")}}));
}

TEST_F(Host, TrayMenuRowsReachAppAndLabelsStayUntilSentAgain) {
  attach();
  ASSERT_NE(delegate.statusItem(), nullptr);
  callHost(QStringLiteral("updateMenuBar"),
           Value::Map{{"activeCount", 1},
                      {"labels", Value::Map{{"appTitle", QStringLiteral("Tickvale EN")},
                                            {"settings", QStringLiteral("Settings…")}}},
                      {"items", Value::List{Value::Map{{"id", 5},
                                                       {"title", QStringLiteral("Call Bob")},
                                                       {"due", QStringLiteral("17:00")}}}}});
  // Has neither labels nor items, so the title, the settings text and the reminder row checked
  // below must come from the first update.
  callHost(QStringLiteral("updateMenuBar"), Value::Map{{"activeCount", 1}});
  EXPECT_EQ(window.title(), QStringLiteral("Tickvale EN"));
  EXPECT_EQ(delegate.statusItem()->toolTip(), QStringLiteral("Tickvale EN — 1"));

  QMenu* menu = delegate.statusItem()->menu().menu();
  const QList<QAction*> rows = menu->actions();
  // Stops the test if the menu has another shape, since the lines below pick rows by position.
  ASSERT_EQ(rows.size(), 8);
  EXPECT_EQ(rows[5]->text(), QStringLiteral("Settings…"));
  // The fourth row is the reminder "Call Bob", which has a submenu of its own.
  const QList<QAction*> submenu = rows[3]->menu()->actions();
  // Triggered in this order, the rows give the five calls below one for one: the first submenu
  // entry opens the reminder, and the one at position 6 moves it to the evening.
  for (QAction* chosen : {rows[0], rows[5], rows[6], submenu[0], submenu[6]}) chosen->trigger();
  drainEvents();

  std::vector<QString> methods;
  for (const MethodCall& call : callsToApp) methods.push_back(call.method);
  EXPECT_EQ(methods, (std::vector<QString>{"onFocusComposer", "onOpenSettings", "onCheckForUpdates",
                                           "onOpenReminder", "onReminderAction"}));
  EXPECT_EQ(callsToApp[3].arguments, Value(Value::Map{{"id", 5}}));
  EXPECT_EQ(callsToApp[4].arguments,
            Value(Value::Map{{"id", 5}, {"action", QStringLiteral("ACTION_EVENING")}}));
  EXPECT_TRUE(window.isVisible());
}

TEST_F(Host, UiSoundsAreLoadedOncePerPathAndMissingFilesSkipped) {
  attach();
  QTemporaryDir directory;
  const QString path = directory.filePath(QStringLiteral("tap.wav"));
  // The sound is built into the binary; the host is given a file path, so the test needs a copy on
  // disk.
  ASSERT_TRUE(QFile::copy(QStringLiteral(":/tickvale/sounds/chime.wav"), path));

  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(callHost(QStringLiteral("playUiSound"), Value::Map{{"path", path}}),
              MethodReply::success());
  }
  EXPECT_EQ(callHost(QStringLiteral("playUiSound"),
                     Value::Map{{"path", directory.filePath(QStringLiteral("missing.wav"))}}),
            MethodReply::success());
  // Two plays of one path and one missing file leave a single loaded sound: the second play reuses
  // the first, and the missing file is not kept.
  EXPECT_EQ(delegate.sounds().loadedCount(), 1);
  // The effect's volume is not checked: once loaded it reports the audio output's, which is
  // full volume whatever was asked when no audio device exists, as on a test machine.
  EXPECT_NE(delegate.sounds().loaded(QUrl::fromLocalFile(path)), nullptr);
}

TEST_F(Host, FileChoosersAnswerThePathWhenTheDialogClosesAndNullOnCancel) {
  attach();
  QTemporaryDir directory;
  const QString sound = directory.filePath(QStringLiteral("bell.wav"));
  ASSERT_TRUE(QFile::copy(QStringLiteral(":/tickvale/sounds/chime.wav"), sound));
  const QString calendar = directory.filePath(QStringLiteral("work.ics"));
  // A copy of the sound under a calendar name is enough, because the chooser only returns a path
  // and does not read the file.
  ASSERT_TRUE(QFile::copy(sound, calendar));
  const Value toSave =
      Value::Map{{"save", true}, {"suggestedName", QStringLiteral("tickvale.ics")}};

  const struct {
    const char* name;
    QString method;
    Value arguments;
    // A reference to the delegate's own picker, through which the test reaches the dialog that is
    // open.
    const FilePicker& picker;
    // What the user types into the name field; nothing cancels.
    std::optional<QString> typed;
    // Null after a cancel. On export it can differ from what was typed: "backup" comes back as
    // "backup.ics".
    Value expected;
    QString filter;
    // The name in the field when the dialog opens. It is empty for every row that opens a file, so
    // it also tells which mode the dialog must be in.
    QString shownName;
  } cases[] = {
      {"sound chosen", "pickAudioFile", {}, delegate.audioFilePicker(), sound, sound, "Audio", ""},
      {"sound cancelled", "pickAudioFile", {}, delegate.audioFilePicker(), {}, {}, "Audio", ""},
      {"calendar to import", "pickCalendarFile", Value::Map{{"save", false}},
       delegate.calendarFilePicker(), calendar, calendar, "iCalendar (*.ics)", ""},
      {"import cancelled",
       "pickCalendarFile",
       {},
       delegate.calendarFilePicker(),
       {},
       {},
       "iCalendar (*.ics)",
       ""},
      {"export under the suggested name", "pickCalendarFile", toSave, delegate.calendarFilePicker(),
       directory.filePath(QStringLiteral("tickvale.ics")),
       directory.filePath(QStringLiteral("tickvale.ics")), "iCalendar (*.ics)", "tickvale.ics"},
      {"export named without a suffix", "pickCalendarFile", toSave, delegate.calendarFilePicker(),
       directory.filePath(QStringLiteral("backup")),
       directory.filePath(QStringLiteral("backup.ics")), "iCalendar (*.ics)", "tickvale.ics"},
      {"export cancelled",
       "pickCalendarFile",
       toSave,
       delegate.calendarFilePicker(),
       {},
       {},
       "iCalendar (*.ics)",
       "tickvale.ics"},
  };
  for (const auto& testCase : cases) {
    SCOPED_TRACE(testCase.name);
    std::optional<MethodReply> reply;
    // Uses a callback instead of callHost(), which would wait for a reply that only comes once the
    // lines below have closed the dialog.
    app.invokeMethod(testCase.method, testCase.arguments,
                     [&reply](const MethodReply& answer) { reply = answer; });
    drainEvents();
    QFileDialog* dialog = testCase.picker.dialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(reply.has_value()) << "answered before the user chose";
    EXPECT_TRUE(dialog->nameFilters().first().startsWith(testCase.filter));
    EXPECT_EQ(dialog->acceptMode() == QFileDialog::AcceptSave, !testCase.shownName.isEmpty());
    // The name of the text field inside Qt's own file dialog; a native dialog would have no such
    // child.
    auto* fileName = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(fileName, nullptr);
    EXPECT_EQ(fileName->text(), testCase.shownName);
    if (testCase.typed) {
      fileName->setText(*testCase.typed);
      // Invoked by name because accept() is protected in QFileDialog.
      QMetaObject::invokeMethod(dialog, "accept");
    } else {
      dialog->reject();
    }
    ASSERT_TRUE(testing::waitUntil([&] { return reply.has_value(); }));
    EXPECT_EQ(*reply, MethodReply::success(testCase.expected));
  }
}

}  // namespace
}  // namespace tickvale
