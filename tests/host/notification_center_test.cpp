/*
 * Drives NotificationCenter against a notification server that the test itself runs, so requests,
 * button presses and closings travel as real D-Bus messages. Reminders go in through deliver,
 * schedule or sync, a hand-moved clock makes pending ones due, and the tests then compare what the
 * server recorded with what the center counts as pending or shown. Messages arrive only while the
 * event loop runs, so waitUntil stands before what must come and settle before a claim that
 * nothing more came. Later fixtures replace the server or the host to see what outlives them.
 */
#include <QDBusConnection>
#include <QDBusMessage>

#include <gtest/gtest.h>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include "await_task.h"
#include "engine/method_codec.h"
#include "engine/value_codec.h"
#include "host/menu_state.h"
#include "host/notification_center.h"
#include "host_test_support.h"
#include "manual_clock.h"
#include "test_notification_server.h"

namespace tickvale {
namespace {

using testing::TestNotificationServer;
using testing::waitUntil;

// Due times are offsets in milliseconds from this fixed instant, so the results do not depend on
// when the tests run.
constexpr qint64 kNow = 1'780'000'000'000;
constexpr qint64 kMinute = 60'000;

// One reminder as a decoded list carries it. The suffix ends up in the identifier: id 7 alone is
// pending as reminder-7, and with nag1 as reminder-7-nag1.
Value item(std::int64_t id, qint64 dueAtMs, const char* suffix = nullptr) {
  Value::Map map{{"id", id},
                 {"title", QStringLiteral("Reminder %1").arg(id)},
                 {"subtitle", Value()},
                 {"body", QStringLiteral("Body %1").arg(id)},
                 {"dueAtMs", dueAtMs},
                 {"playSound", true}};
  if (suffix) map.emplace(QStringLiteral("suffix"), suffix);
  return map;
}

// Takes the same reader as listed items instead of filling in fields by hand. The result is
// dereferenced unchecked, which holds because item supplies a title and the other fields.
NotificationRequest request(std::int64_t id, bool playSound = true) {
  NotificationRequest read = *NotificationRequest::read(item(id, kNow), false);
  read.playSound = playSound;
  return read;
}

// The order of the members matters. The center follows later changes to labels and its callback
// counts in chimes, so both are declared before it and outlive it; the server too is still there
// when the center goes.
struct Notifications : ::testing::Test {
  testing::ManualClock clock{kNow};
  std::unique_ptr<TestNotificationServer> server = std::make_unique<TestNotificationServer>();
  QMap<QString, QString> labels = MenuState::defaultLabels();
  int chimes = 0;
  NotificationCenter center{clock, QDBusConnection::sessionBus(), labels, [this] { ++chimes; },
                            std::chrono::milliseconds(50)};

  // The name comes first, as a desktop's own server would otherwise receive the calls. The center
  // must also know the server before a test starts, because the body text and buttons depend on
  // what that server can do. A failed assertion here keeps the test body from running.
  void SetUp() override {
    ASSERT_TRUE(server->ownsName()) << "another notification server owns the name";
    ASSERT_TRUE(testing::awaitTask(center.requestPermission()));
    ASSERT_TRUE(waitUntil([&] { return center.knowsServer(); }));
  }

  // Waits for at least this many calls on the server now in place, not for an exact number. To
  // rule out extra calls, a test settles afterwards and compares the size.
  bool waitForNotifyCalls(std::size_t count) {
    return waitUntil([&] { return server->notifyCalls.size() >= count; });
  }
};

TEST_F(Notifications, ShowsTitleBodyButtonsAndHintsAndPlaysOneChime) {
  NotificationRequest shown = request(7);
  shown.subtitle = QStringLiteral("Завтра, 9:00");
  shown.body = QStringLiteral("<i>bread</i> & milk");
  center.deliver(shown);
  ASSERT_TRUE(waitForNotifyCalls(1));

  const auto& call = server->notifyCalls[0];
  EXPECT_EQ(call.summary, QStringLiteral("Reminder 7"));
  // The server renders markup, so the user's own text is escaped and the subtitle is bold.
  EXPECT_EQ(call.body, QStringLiteral("<b>Завтра, 9:00</b>\n&lt;i&gt;bread&lt;/i&gt; &amp; milk"));
  // Keys and titles alternate: the click on the body comes first and four buttons follow. Index 3,
  // used below, is therefore the title of ACTION_DONE.
  EXPECT_EQ(call.actions, QStringList({"default", "Открыть", "ACTION_DONE", "Готово",
                                       "ACTION_SNOOZE_10M", "+10 мин", "ACTION_SNOOZE_1H", "+1 час",
                                       "ACTION_TOMORROW", "Завтра утром"}));
  EXPECT_EQ(call.hints.value("desktop-entry").toString(), QStringLiteral("org.tickvale.Tickvale"));
  // The host plays the chime itself, so the server is told to stay quiet; otherwise two sounds
  // would be heard.
  EXPECT_TRUE(call.hints.value("suppress-sound").toBool());
  EXPECT_EQ(call.hints.value("urgency").toInt(), 1);
  EXPECT_EQ(call.appIcon, QStringLiteral("org.tickvale.Tickvale"));
  EXPECT_EQ(chimes, 1);

  // Changed after the center was built, so the new title shows up only if labels are read for each
  // notification.
  labels.insert(QStringLiteral("done"), QStringLiteral("Done"));
  center.deliver(request(8, false));
  ASSERT_TRUE(waitForNotifyCalls(2));
  EXPECT_EQ(server->notifyCalls[1].actions[3], QStringLiteral("Done")) << "titles follow labels";
  EXPECT_EQ(server->notifyCalls[1].body, QStringLiteral("Body 8"));
  EXPECT_EQ(chimes, 1) << "no chime when playSound is false";
}

TEST_F(Notifications, WithoutMarkupTheSubtitleIsAPlainFirstLine) {
  // A server without body-markup takes the place of the default one.
  server.reset();
  // The old server is reset before this one is built, since a bus name has one owner at a time. A
  // plain assignment would construct the new server while the old one still held the name.
  server = std::make_unique<TestNotificationServer>(
      QStringList{QStringLiteral("actions"), QStringLiteral("body")});
  ASSERT_TRUE(server->ownsName());
  ASSERT_TRUE(testing::awaitTask(center.requestPermission()));
  NotificationRequest shown = request(7);
  shown.subtitle = QStringLiteral("a < b");
  center.deliver(shown);
  ASSERT_TRUE(waitForNotifyCalls(1));
  // Escaping would turn the subtitle into a &lt; b, which a server without markup would show
  // literally.
  EXPECT_EQ(server->notifyCalls[0].body, QStringLiteral("a < b\nBody 7"));
}

TEST_F(Notifications, ShowingAgainReplacesTheDeliveredOneAndLeavesPendingRepeats) {
  // A repeat of the same reminder, half an hour away. Showing the plain reminder-7 must not take
  // it for the same request.
  center.sync({item(7, kNow + 30 * kMinute, "nag2")});
  center.deliver(request(7));
  ASSERT_TRUE(waitForNotifyCalls(1));
  testing::settle();  // the server's id arrives
  // Only with the id from the first answer can this call name the notification it replaces.
  center.deliver(request(7));
  ASSERT_TRUE(waitForNotifyCalls(2));
  EXPECT_EQ(server->notifyCalls[1].replacesId, server->notifyCalls[0].id);
  EXPECT_EQ(server->onScreen.size(), 1u);
  EXPECT_EQ(center.pendingIdentifiers(), QStringList{"reminder-7-nag2"});
}

TEST_F(Notifications, SyncKeepsOnlyRequestsOfNamedRemindersAndNeverTouchesShownOnes) {
  center.deliver(request(3));
  ASSERT_TRUE(waitForNotifyCalls(1));
  center.sync(
      {item(7, kNow + kMinute), item(7, kNow + 45 * kMinute, "nag1"), item(12, kNow + kMinute)});
  // Identifiers are expected in text order, which puts 12 before 7.
  EXPECT_EQ(center.pendingIdentifiers(),
            QStringList({"reminder-12", "reminder-7", "reminder-7-nag1"}));

  // Keeping is decided by reminder, not by identifier: the repeat of 7 is not listed but stays
  // because 7 is named. Id 1 checks that whole ids are compared, as reminder-1 is also the
  // beginning of reminder-12.
  center.sync({item(7, kNow + kMinute), item(1, kNow + kMinute)});
  EXPECT_EQ(center.pendingIdentifiers(),
            QStringList({"reminder-1", "reminder-7", "reminder-7-nag1"}))
      << "reminder-7-nag1 belongs to the kept reminder 7; reminder-12 belongs to no one kept";

  center.sync({});
  EXPECT_TRUE(center.pendingIdentifiers().isEmpty());
  // Gives a mistaken close call time to reach the server before its absence is claimed.
  testing::settle();
  EXPECT_TRUE(server->closeCalls.empty());
  EXPECT_EQ(center.shownIdentifiers(), QStringList{"reminder-3"});
}

TEST_F(Notifications, SyncShowsWhatIsDueWithinASecondAndSkipsThePastAndBadItems) {
  Value::Map noTitle = *item(4, kNow + kMinute).asMap();
  noTitle.erase(QStringLiteral("title"));
  // Of these five, 5 is due in 500 ms and is shown at once, while 6, due exactly now, already
  // counts as past, as does 8 from a minute ago. The one without a title cannot be read, and 9
  // waits for its minute.
  center.sync({item(5, kNow + 500), item(6, kNow), item(8, kNow - kMinute), noTitle,
               item(9, kNow + kMinute)});
  ASSERT_TRUE(waitForNotifyCalls(1));
  testing::settle();
  ASSERT_EQ(server->notifyCalls.size(), 1u);
  EXPECT_EQ(server->notifyCalls[0].summary, QStringLiteral("Reminder 5"));
  EXPECT_EQ(chimes, 1);
  EXPECT_EQ(center.pendingIdentifiers(), QStringList{"reminder-9"});
}

TEST_F(Notifications, ARepeatedListKeepsItsRequestsAndChangedOnesTakeTheirPlace) {
  // Both start at ten minutes. The next list moves 7 to twenty minutes and changes only the title
  // of 8, so a change in either field must replace the waiting request.
  center.sync({item(7, kNow + 10 * kMinute), item(8, kNow + 10 * kMinute)});
  Value::Map renamed = *item(8, kNow + 10 * kMinute).asMap();
  renamed.insert_or_assign(QStringLiteral("title"), QStringLiteral("Renamed"));
  const Value::List changed{item(7, kNow + 20 * kMinute), renamed};
  center.sync(changed);
  // The same list again must neither add a second request nor bring back the old title.
  center.sync(changed);
  // Shown and then listed again unchanged: pending once more, and shown once more when due.
  center.deliver(request(9));
  center.sync({item(7, kNow + 20 * kMinute), renamed, item(9, kNow + 15 * kMinute)});

  clock.advanceMs(11 * kMinute);
  // The first call is reminder 9, delivered directly; the second is the renamed 8, due at ten
  // minutes.
  ASSERT_TRUE(waitForNotifyCalls(2));
  testing::settle();
  ASSERT_EQ(server->notifyCalls.size(), 2u) << "the moved reminder 7 is not due yet";
  EXPECT_EQ(server->notifyCalls[1].summary, QStringLiteral("Renamed"));
  EXPECT_EQ(center.pendingIdentifiers(), QStringList({"reminder-7", "reminder-9"}));

  clock.advanceMs(10 * kMinute);
  // The clock now stands at 21 minutes, past 9 at fifteen and 7 at twenty, which makes four calls
  // in all.
  ASSERT_TRUE(waitForNotifyCalls(4));
  testing::settle();
  EXPECT_EQ(server->notifyCalls.size(), 4u);
  EXPECT_TRUE(center.pendingIdentifiers().isEmpty());
}

// What a run of App's lists leaves behind: the pending requests after each list, then every
// notification shown or closed up to the time all have come due.
struct SyncOutcome {
  // One entry for each list, so a difference points to the list where the two ways part.
  std::vector<QStringList> pending;
  // Title and body of each call, in the order the server received them.
  std::vector<QStringList> shown;
  // Ids can be compared between runs because each run has a server of its own that numbers from
  // the start.
  std::vector<uint> closed;
  bool operator==(const SyncOutcome&) const = default;

  // GoogleTest finds this by argument-dependent lookup and prints readable lists when a comparison
  // fails. Closed ids appear only as a count, although equality compares them one by one.
  friend void PrintTo(const SyncOutcome& outcome, std::ostream* out) {
    for (const QStringList& pending : outcome.pending) {
      *out << "\npending: " << pending.join(u' ').toStdString();
    }
    for (const QStringList& shown : outcome.shown) {
      *out << "\nshown: " << shown.join(u'/').toStdString();
    }
    *out << "\nclosed: " << outcome.closed.size();
  }
};

// The lists as App sends them, each item pre-encoded; the clock moves by advanceMs first.
struct ListMessage {
  qint64 advanceMs;
  QByteArray bytes;
};

// Encodes the whole method call around the items, so that both ways of applying a list begin with
// identical bytes.
ListMessage listMessage(const Value::List& items, qint64 advanceMs = 0) {
  Value::List encoded;
  for (const Value& item : items) encoded.push_back(ValueCodec::preEncode(item));
  return {advanceMs, MethodCodec::encodeCall({QStringLiteral("syncScheduledNotifications"),
                                              Value::Map{{"items", std::move(encoded)}}})};
}

// Plays the lists through a fresh server, clock and center. The flag only chooses whether the
// arguments stay encoded for syncEncoded or are decoded first for sync, so two outcomes can differ
// only through that step.
SyncOutcome applyInTurn(const std::vector<ListMessage>& messages, bool fromBytes) {
  SyncOutcome outcome;
  TestNotificationServer server;
  // EXPECT is used throughout because the fatal ASSERT macros need a function that returns void.
  EXPECT_TRUE(server.ownsName());
  testing::ManualClock clock{kNow};
  const QMap<QString, QString> labels = MenuState::defaultLabels();
  NotificationCenter center(
      clock, QDBusConnection::sessionBus(), labels, [] {}, std::chrono::milliseconds(50));
  EXPECT_TRUE(waitUntil([&] { return center.knowsServer(); }));
  for (const ListMessage& message : messages) {
    // The clock moves before the list is applied, so an item can be nearly due or already late
    // when its list arrives.
    clock.advanceMs(message.advanceMs);
    if (fromBytes) {
      EXPECT_TRUE(center.syncEncoded(MethodCodec::splitCall(message.bytes).arguments));
    } else {
      center.sync(*MethodCodec::decodeCall(message.bytes).arguments["items"].asList());
    }
    // Read before the event loop runs again, so this is the effect of the list and not of a later
    // check.
    outcome.pending.push_back(center.pendingIdentifiers());
  }
  // A whole day passes the latest due time in the lists, 55 minutes, so whatever still waits is
  // shown.
  clock.advanceMs(24 * 60 * kMinute);
  EXPECT_TRUE(waitUntil([&] { return center.pendingIdentifiers().isEmpty(); }));
  testing::settle();
  for (const auto& call : server.notifyCalls) outcome.shown.push_back({call.summary, call.body});
  outcome.closed = server.closeCalls;
  return outcome;
}

TEST(NotificationsFromBytes, AListAppliedFromItsBytesLeavesWhatTheDecodedListLeaves) {
  Value::Map renamed = *item(9, kNow + 12 * kMinute).asMap();
  renamed.insert_or_assign(QStringLiteral("title"), QStringLiteral("Renamed"));
  const Value moved = item(7, kNow + 20 * kMinute);
  const Value repeat = item(7, kNow + 55 * kMinute, "nag1");
  // The same identifier twice: the later item wins, so the earlier one is new every time, and
  // the later one, listed before, no longer matches what waits.
  const Value::List twice{item(9, kNow + 14 * kMinute), renamed, moved, repeat};
  // The steps in turn: a first list, 9 added, 7 moved while 8 is dropped, 9 renamed, exact
  // duplicates in one list, and one identifier with two different contents. The last step repeats
  // that list 500 ms before 7 is due.
  const std::vector<ListMessage> messages{
      listMessage({item(7, kNow + 10 * kMinute), repeat, item(8, kNow + 10 * kMinute)}),
      listMessage({item(7, kNow + 10 * kMinute), repeat, item(8, kNow + 10 * kMinute),
                   item(9, kNow + 12 * kMinute)}),
      listMessage({moved, repeat, item(9, kNow + 12 * kMinute)}),
      listMessage({moved, repeat, renamed}),
      listMessage({moved, moved, repeat, renamed, renamed}),
      listMessage(twice),
      // Reminder 7, listed unchanged since it moved, is due within a second: shown at once.
      // Reminder 9 is past its time and waits for the next check.
      listMessage(twice, 20 * kMinute - 500),
  };
  const SyncOutcome decoded = applyInTurn(messages, false);
  // Two runs that showed nothing would also compare equal, so the reference run has to have shown
  // something.
  ASSERT_FALSE(decoded.shown.empty());
  EXPECT_EQ(applyInTurn(messages, true), decoded);
}

TEST_F(Notifications, ScheduleReplacesTheReminderRequestAndShowsWhatIsDueWithinASecond) {
  center.schedule(request(7), kNow + 10 * kMinute);
  // The same identifier takes the place of the first request, leaving one pending.
  center.schedule(request(7), kNow + 20 * kMinute);
  EXPECT_EQ(center.pendingIdentifiers(), QStringList{"reminder-7"});
  // 900 ms is within the second that counts as due, so it is shown at once and also clears the
  // request waiting for twenty minutes.
  center.schedule(request(7), kNow + 900);
  ASSERT_TRUE(waitForNotifyCalls(1));
  EXPECT_TRUE(center.pendingIdentifiers().isEmpty());
  EXPECT_EQ(chimes, 1);
}

TEST_F(Notifications, DismissRemovesEveryNotificationOfTheReminderOnly) {
  center.deliver(request(7));
  // 70 begins with the same digit as 7, so a removal by text prefix would take it along.
  center.deliver(request(70));
  ASSERT_TRUE(waitForNotifyCalls(2));
  // Adds pending repeats to the shown notifications, because remove has to clear both kinds for 7
  // and neither for 70.
  center.sync({item(7, kNow + kMinute, "nag1"), item(7, kNow + 2 * kMinute, "nag2"),
               item(70, kNow + kMinute, "nag1")});

  center.remove(7);
  ASSERT_TRUE(waitUntil([&] { return server->closeCalls.size() == 1; }));
  EXPECT_EQ(server->closeCalls[0], server->notifyCalls[0].id);
  EXPECT_EQ(center.pendingIdentifiers(), QStringList{"reminder-70-nag1"});
  EXPECT_EQ(center.shownIdentifiers(), QStringList{"reminder-70"});
}

TEST_F(Notifications, WithdrawnWhileTheServerIsAnsweringIsClosedWhenTheIdArrives) {
  center.deliver(request(7));
  // The event loop has not run since deliver, so there is no id to close yet. The withdrawal has
  // to be remembered until the answer brings one.
  center.remove(7);
  ASSERT_TRUE(waitUntil([&] { return server->closeCalls.size() == 1; }));
  EXPECT_TRUE(server->onScreen.empty());
}

TEST_F(Notifications, AReplacementOnItsWayOutlivesTheOldOneClosingMeanwhile) {
  center.deliver(request(7, false));
  ASSERT_TRUE(waitForNotifyCalls(1));
  testing::settle();  // the server's id arrives
  const uint old = server->notifyCalls[0].id;
  // From here reminder 7 has an old id on screen and a new one on its way. If the closing of the
  // old id were taken as the end of the reminder, the replacement would be withdrawn on arrival,
  // as in the test above.
  center.deliver(request(7, false));
  server->dismiss(old);  // the old one goes while the server has yet to answer the new one
  ASSERT_TRUE(waitForNotifyCalls(2));
  testing::settle();
  EXPECT_TRUE(server->closeCalls.empty()) << "the replacement was closed as soon as it came";
  EXPECT_NE(server->shownWithSummary(server->notifyCalls[1].summary), nullptr);
}

TEST_F(Notifications, DoNotDisturbSilencesTheChimeButNotTheNotification) {
  server->setInhibited(true);
  // The change reaches the center as a message, so it has to arrive before the delivery that
  // depends on it.
  testing::settle();
  center.deliver(request(7));
  ASSERT_TRUE(waitForNotifyCalls(1));
  EXPECT_EQ(chimes, 0) << "silent while the desktop is not to be disturbed";
  server->setInhibited(false);
  testing::settle();
  center.deliver(request(8));
  ASSERT_TRUE(waitForNotifyCalls(2));
  EXPECT_EQ(chimes, 1);

  // A server that starts with do-not-disturb on is read as it is found.
  server.reset();
  server = std::make_unique<TestNotificationServer>();
  // Set before the event loop runs, so the center meets this server with do-not-disturb already on
  // and has no change to be told of.
  server->setInhibited(true);
  ASSERT_TRUE(waitUntil([&] { return center.knowsServer() && server->notifyCalls.size() >= 2; }))
      << "what was on screen is posted again";
  center.deliver(request(9));
  // Reminders 7 and 8, posted again, are the first two calls, and 9 is the third. None of them
  // adds a chime.
  ASSERT_TRUE(waitForNotifyCalls(3));
  EXPECT_EQ(chimes, 1);
}

TEST_F(Notifications, QuitClosesEveryNotificationWhileTheServerAnswersMeanwhile) {
  for (std::int64_t id = 1; id <= 12; ++id) center.deliver(request(id, false));
  ASSERT_TRUE(waitForNotifyCalls(12));
  // Its id comes back while the others are being closed.
  center.deliver(request(13, false));
  // The check below follows without a wait, so this call itself has to stay until the thirteenth
  // id is in and that notification is closed too.
  center.closeAllBeforeQuit();
  EXPECT_EQ(server->onScreen.size(), 0u) << "left on screen with buttons nobody answers";
  center.deliver(request(14, false));
  testing::settle();
  // Twelve and the late one make thirteen; reminder 14 never reached the server.
  EXPECT_EQ(server->notifyCalls.size(), 13u) << "nothing new is shown once quitting";
}

TEST_F(Notifications, PendingRequestsFollowTheWallClockNotTheTimeSlept) {
  center.sync({item(7, kNow + 10 * kMinute)});
  testing::settle();
  EXPECT_TRUE(server->notifyCalls.empty());

  // The machine sleeps for eleven minutes: the wall clock jumps, monotonic time does not.
  clock.advanceMs(11 * kMinute);
  // Hardly any real time has passed, so a timer set for ten real minutes would not fire within the
  // five seconds allowed here.
  ASSERT_TRUE(waitForNotifyCalls(1)) << "not shown at the next wall-clock check";
  EXPECT_EQ(server->notifyCalls[0].summary, QStringLiteral("Reminder 7"));
  EXPECT_EQ(chimes, 1);
  EXPECT_TRUE(center.pendingIdentifiers().isEmpty());
}

TEST_F(Notifications, ButtonsAndBodyClicksComeBackAsReminderResponses) {
  std::vector<std::pair<std::int64_t, QString>> actions;
  std::vector<std::pair<std::int64_t, QString>> opened;
  QObject::connect(
      &center, &NotificationCenter::reminderActionChosen,
      [&](std::int64_t id, const QString& action) { actions.emplace_back(id, action); });
  QObject::connect(&center, &NotificationCenter::openReminderChosen,
                   [&](std::int64_t id, const QString& token) { opened.emplace_back(id, token); });
  // Due in 500 ms, so it is shown at once. Its identifier carries a suffix, yet the responses have
  // to name plain reminder 12.
  center.sync({item(12, kNow + 500, "nag1")});
  ASSERT_TRUE(waitForNotifyCalls(1));
  const uint id = server->notifyCalls[0].id;

  server->pressAction(id, QStringLiteral("ACTION_SNOOZE_1H"));
  server->pressAction(id, QStringLiteral("default"), QStringLiteral("token-for-the-window"));
  server->pressAction(id + 100, QStringLiteral("ACTION_DONE"));  // another program's notification
  {
    // Any program may emit a signal of that name; only the server's own count.
    const QString name = QStringLiteral("impostor");
    QDBusMessage forged = QDBusMessage::createSignal(
        QStringLiteral("/org/freedesktop/Notifications"),
        QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("ActionInvoked"));
    // The id is the real one, so nothing but the sender tells this signal from the server's own.
    forged << id << QStringLiteral("ACTION_DELETE");
    QDBusConnection::connectToBus(QDBusConnection::SessionBus, name).send(forged);
    QDBusConnection::disconnectFromBus(name);
  }
  // The body click was sent after the button press, so once it is here the press should be too.
  // Settling then gives the foreign and forged signals time to show up, before the counts are
  // compared.
  ASSERT_TRUE(waitUntil([&] { return !opened.empty(); }));
  testing::settle();
  ASSERT_EQ(actions.size(), 1u);
  EXPECT_EQ(actions[0], std::make_pair(std::int64_t{12}, QStringLiteral("ACTION_SNOOZE_1H")));
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], std::make_pair(std::int64_t{12}, QStringLiteral("token-for-the-window")));
}

TEST_F(Notifications, ARestartedServerShowsWhatWasUnansweredUnderNewIds) {
  center.deliver(request(7));
  ASSERT_TRUE(waitForNotifyCalls(1));
  // The name is given up and taken again, which is how the center sees a restart.
  server.reset();
  server = std::make_unique<TestNotificationServer>();
  ASSERT_TRUE(server->ownsName());

  ASSERT_TRUE(waitForNotifyCalls(1)) << "the unanswered notification is posted again";
  EXPECT_EQ(server->notifyCalls[0].summary, QStringLiteral("Reminder 7"));
  // The new server numbers from 1 again, so the old id would have replaced its notification 1.
  EXPECT_EQ(server->notifyCalls[0].replacesId, 0u) << "an id of the old server was reused";
  EXPECT_EQ(chimes, 1) << "posting again is silent";
  std::vector<std::int64_t> opened;
  QObject::connect(&center, &NotificationCenter::openReminderChosen,
                   [&](std::int64_t id, const QString&) { opened.push_back(id); });
  // The new id must lead back to reminder 7, so the center has to renew its record and not merely
  // post the text again.
  server->pressAction(server->notifyCalls[0].id, QStringLiteral("default"));
  ASSERT_TRUE(waitUntil([&] { return !opened.empty(); }));
  testing::settle();
  EXPECT_EQ(opened, std::vector<std::int64_t>{7});
}

TEST_F(Notifications, AServerThatShowsThreeButtonsGetsTheFirstThree) {
  server.reset();
  server = std::make_unique<TestNotificationServer>();
  // Set before the event loop runs, so the center's first question to this server already gets
  // this name. The limit on buttons follows from it.
  server->name = QStringLiteral("gnome-shell");
  ASSERT_TRUE(server->ownsName());
  ASSERT_TRUE(testing::awaitTask(center.requestPermission()));
  ASSERT_TRUE(waitUntil([&] { return center.knowsServer(); }));
  center.deliver(request(7));
  ASSERT_TRUE(waitForNotifyCalls(1));
  // The body click does not count as a button: four pairs are left, and the fourth button,
  // ACTION_TOMORROW, is dropped.
  EXPECT_EQ(server->notifyCalls[0].actions,
            QStringList({"default", "Открыть", "ACTION_DONE", "Готово", "ACTION_SNOOZE_10M",
                         "+10 мин", "ACTION_SNOOZE_1H", "+1 час"}));
}

TEST_F(Notifications, KeptOnScreenTheyNeverExpireAndAreCriticalWhereOnlyThoseStay) {
  const auto urgency = [](const TestNotificationServer::Notification& shown) {
    return shown.hints.value(QStringLiteral("urgency")).toInt();
  };
  // The same two reminders go to both servers, so the difference in urgency comes from the
  // server's name alone.
  for (const QString& serverName :
       {QStringLiteral("test-notification-server"), QStringLiteral("gnome-shell")}) {
    SCOPED_TRACE(serverName.toStdString());
    server.reset();
    server = std::make_unique<TestNotificationServer>();
    server->name = serverName;
    ASSERT_TRUE(server->ownsName());
    ASSERT_TRUE(testing::awaitTask(center.requestPermission()));
    ASSERT_TRUE(waitUntil([&] { return center.knowsServer(); }));
    NotificationRequest kept = request(7);
    kept.keepOnScreen = true;
    center.deliver(kept);
    center.deliver(request(8));
    ASSERT_TRUE(waitForNotifyCalls(2));
    const TestNotificationServer::Notification& stays = server->notifyCalls[0];
    const TestNotificationServer::Notification& ordinary = server->notifyCalls[1];
    // In the notification protocol 0 means never expire and -1 leaves the time to the server.
    EXPECT_EQ(stays.expireTimeout, 0);
    // Resident keeps the notification in place even after one of its buttons is used.
    EXPECT_TRUE(stays.hints.value(QStringLiteral("resident")).toBool());
    // 2 is critical and 1 is normal; the higher level is used only where an ordinary notification
    // would not stay.
    EXPECT_EQ(urgency(stays), serverName == u"gnome-shell" ? 2 : 1);
    EXPECT_EQ(ordinary.expireTimeout, -1);
    EXPECT_FALSE(ordinary.hints.contains(QStringLiteral("resident")));
    EXPECT_EQ(urgency(ordinary), 1);
    // Withdrawn so that the next server does not get them posted again, which would upset its
    // count of two.
    center.remove(7);
    center.remove(8);
  }
}

TEST_F(Notifications, WhereTheServerHasAReplyFieldATypedTimeComesBackForItsReminder) {
  server.reset();
  server = std::make_unique<TestNotificationServer>(QStringList{
      QStringLiteral("actions"), QStringLiteral("body"), QStringLiteral("inline-reply")});
  ASSERT_TRUE(server->ownsName());
  labels.insert(QStringLiteral("snoozeUntil"), QStringLiteral("Snooze until…"));
  ASSERT_TRUE(testing::awaitTask(center.requestPermission()));
  ASSERT_TRUE(waitUntil([&] { return center.knowsServer(); }));
  std::vector<std::pair<std::int64_t, QString>> typed;
  QObject::connect(&center, &NotificationCenter::snoozeTyped,
                   [&](std::int64_t id, const QString& text) { typed.emplace_back(id, text); });
  center.deliver(request(7));
  ASSERT_TRUE(waitForNotifyCalls(1));
  const QStringList& actions = server->notifyCalls[0].actions;
  // The reply field is the last pair, after the ordinary buttons, and its title takes the place of
  // a button's text.
  EXPECT_EQ(actions.mid(actions.size() - 2),
            (QStringList{QStringLiteral("inline-reply"), QStringLiteral("Snooze until…")}));
  // The text comes back as typed; turning it into a time is not done on the way through the
  // center.
  server->reply(server->notifyCalls[0].id, QStringLiteral("tomorrow at 9"));
  ASSERT_TRUE(waitUntil([&] { return !typed.empty(); }));
  EXPECT_EQ(typed, (std::vector<std::pair<std::int64_t, QString>>{{7, "tomorrow at 9"}}));
}

TEST(NotificationsBeforeTheServerAnswers, WaitForItsCapabilitiesSoTheTitleStaysLiteral) {
  TestNotificationServer server;
  ASSERT_TRUE(server.ownsName());
  testing::ManualClock clock{kNow};
  const QMap<QString, QString> labels = MenuState::defaultLabels();
  NotificationCenter center(clock, QDBusConnection::sessionBus(), labels, [] {});
  NotificationRequest shown = request(7);
  shown.body = QStringLiteral("<i>bread</i> & milk");
  // Nothing has been heard from the server yet, so whether the text needs escaping is unknown. The
  // notification has to wait, and the body below shows that it was built with the server's markup
  // in mind.
  center.deliver(shown);
  ASSERT_TRUE(waitUntil([&] { return server.notifyCalls.size() == 1; }));
  EXPECT_EQ(server.notifyCalls[0].body, QStringLiteral("&lt;i&gt;bread&lt;/i&gt; &amp; milk"));
}

TEST(NotificationSounds, AServerThatPlaysSoundsPlaysTheChimeOfPreScheduledOnes) {
  TestNotificationServer server(
      {QStringLiteral("actions"), QStringLiteral("body"), QStringLiteral("sound")});
  ASSERT_TRUE(server.ownsName());
  testing::ManualClock clock{kNow};
  const QMap<QString, QString> labels = MenuState::defaultLabels();
  int chimes = 0;
  // Counts only the sounds the host plays, which tells them from those left to the server.
  NotificationCenter center(clock, QDBusConnection::sessionBus(), labels, [&] { ++chimes; },
                            std::chrono::milliseconds(50),
                            {QString(), QStringLiteral("/run/chime.wav")});
  ASSERT_TRUE(waitUntil([&] { return center.knowsServer(); }));

  // This one becomes due by the clock, a minute on, so it takes the scheduled route and the server
  // is given the sound file.
  center.sync({item(7, kNow + kMinute)});
  clock.advanceMs(2 * kMinute);
  ASSERT_TRUE(waitUntil([&] { return server.notifyCalls.size() == 1; }));
  const QVariantMap& dueHints = server.notifyCalls[0].hints;
  EXPECT_EQ(dueHints.value("sound-file").toString(), QStringLiteral("/run/chime.wav"));
  EXPECT_FALSE(dueHints.contains("suppress-sound"));
  EXPECT_EQ(chimes, 0) << "the server plays it, so do-not-disturb can silence it";

  center.deliver(request(8));
  ASSERT_TRUE(waitUntil([&] { return server.notifyCalls.size() == 2; }));
  // The two hints exclude each other: a delivered request is played by the host and silenced at
  // the server.
  EXPECT_TRUE(server.notifyCalls[1].hints.value("suppress-sound").toBool());
  EXPECT_FALSE(server.notifyCalls[1].hints.contains("sound-file"));
  EXPECT_EQ(chimes, 1) << "an immediate one answers the user and chimes at once";
}

// Two hosts one after the other, sharing the file a host leaves for the next.
struct NotificationsOfAPreviousHost : ::testing::Test {
  // Declared first because the path of the state file is made from it.
  QTemporaryDir directory;
  QString stateFile = directory.filePath(QStringLiteral("notifications.json"));
  testing::ManualClock clock{kNow};
  QMap<QString, QString> labels = MenuState::defaultLabels();

  // Every host gets the same state file and clock but starts with an empty memory, so what it
  // knows of earlier notifications comes from the file.
  std::unique_ptr<NotificationCenter> startHost() {
    return std::make_unique<NotificationCenter>(
        clock, QDBusConnection::sessionBus(), labels, [] {}, std::chrono::milliseconds(50),
        NotificationDaemon::Files{stateFile, QString()});
  }

  // A host that showed reminders 7 and 8 and then died without a word.
  void crashAfterShowing(TestNotificationServer& server) {
    // Destroyed on return without closeAllBeforeQuit, which is what plays the crash: the
    // notifications stay on the server and the file stays on disk.
    auto host = startHost();
    host->deliver(request(7));
    host->deliver(request(8));
    // A failure here leaves only this helper; the calling test goes on.
    ASSERT_TRUE(waitUntil([&] { return server.notifyCalls.size() == 2; }));
    testing::settle();
  }
};

TEST_F(NotificationsOfAPreviousHost, AreAnsweredReplacedAndClosedWhenTheSameServerRuns) {
  TestNotificationServer server;
  ASSERT_TRUE(server.ownsName());
  crashAfterShowing(server);
  ASSERT_TRUE(server.closeCalls.empty());
  // In QFile's permission bits this mask covers read, write and execute for the group and for
  // others.
  EXPECT_EQ(QFile(stateFile).permissions() & 0x0077, 0) << "readable by its owner only";
  const uint id7 = server.notifyCalls[0].id;
  const uint id8 = server.notifyCalls[1].id;

  auto host = startHost();
  std::vector<std::pair<std::int64_t, QString>> actions;
  QObject::connect(
      host.get(), &NotificationCenter::reminderActionChosen,
      [&](std::int64_t id, const QString& action) { actions.emplace_back(id, action); });
  // The button is pressed only after the new host has met the server, when it can tell whether the
  // saved ids are still valid.
  ASSERT_TRUE(waitUntil([&] { return host->knowsServer(); }));
  server.pressAction(id8, QStringLiteral("ACTION_DONE"));
  ASSERT_TRUE(waitUntil([&] { return !actions.empty(); })) << "the button reached nobody";
  EXPECT_EQ(actions[0], std::make_pair(std::int64_t{8}, QStringLiteral("ACTION_DONE")));

  host->deliver(request(8));
  ASSERT_TRUE(waitUntil([&] { return server.notifyCalls.size() == 3; }));
  EXPECT_EQ(server.notifyCalls[2].replacesId, id8) << "a repeat beside the old one";
  host->remove(7);
  // The second host never showed reminder 7 itself, so the id it closes can only come from the
  // file.
  ASSERT_TRUE(waitUntil([&] { return server.closeCalls.size() == 1; }));
  EXPECT_EQ(server.closeCalls[0], id7);

  host->closeAllBeforeQuit();
  // One close was for reminder 7 above, the other is for the replaced reminder 8.
  EXPECT_EQ(server.closeCalls.size(), 2u);
  EXPECT_TRUE(server.onScreen.empty());
  // An orderly quit leaves nothing on screen, so there is nothing for a next host to take over.
  EXPECT_FALSE(QFile::exists(stateFile));
}

TEST_F(NotificationsOfAPreviousHost, ArePostedAgainWhenAnotherServerRunsNow) {
  {
    // The inner scope ends this server and frees the name before the next one claims it.
    TestNotificationServer previousServer;
    ASSERT_TRUE(previousServer.ownsName());
    crashAfterShowing(previousServer);
  }
  TestNotificationServer server;
  ASSERT_TRUE(server.ownsName());
  auto host = startHost();
  ASSERT_TRUE(waitUntil([&] { return server.notifyCalls.size() == 2; }));
  for (const auto& call : server.notifyCalls) {
    EXPECT_EQ(call.replacesId, 0u) << "an id of the previous server was reused";
  }
  EXPECT_NE(server.shownWithSummary(QStringLiteral("Reminder 7")), nullptr);
  // Ten strings are five pairs, so the buttons came back along with the text.
  EXPECT_EQ(server.notifyCalls[0].actions.size(), 10);
}

// The file says which bus and which process gave the ids: a bus name alone comes round again
// with a new bus, and the file can outlive it.
TEST_F(NotificationsOfAPreviousHost, AreNotAdoptedFromAnotherBusOrAnotherProcess) {
  TestNotificationServer server;
  ASSERT_TRUE(server.ownsName());
  for (const char* changed : {"bus", "serverPid"}) {
    SCOPED_TRACE(changed);
    // Starts the count afresh for each round: calls 0 and 1 come from the host that crashes, 2 and
    // 3 from the one after it.
    server.notifyCalls.clear();
    crashAfterShowing(server);
    QFile file(stateFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QJsonObject saved = QJsonDocument::fromJson(file.readAll()).object();
    file.close();
    // Makes sure the key is really in the file. Otherwise the insertion below would add one that
    // nobody reads, and the test would prove nothing.
    ASSERT_FALSE(saved.value(QString::fromLatin1(changed)).toVariant().toString().isEmpty());
    // The new value keeps the JSON type of the old one, so the host meets a readable file with a
    // different origin and not a broken one.
    saved.insert(QString::fromLatin1(changed), saved.value(QString::fromLatin1(changed)).isString()
                                                   ? QJsonValue(QStringLiteral("another"))
                                                   : QJsonValue(1));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(QJsonDocument(saved).toJson());
    file.close();
    const uint id7 = server.notifyCalls[0].id;

    auto host = startHost();
    std::vector<std::int64_t> answered;
    QObject::connect(host.get(), &NotificationCenter::reminderActionChosen,
                     [&](std::int64_t id, const QString&) { answered.push_back(id); });
    ASSERT_TRUE(waitUntil([&] { return server.notifyCalls.size() == 4; }))
        << "what it showed is posted again";
    EXPECT_EQ(server.notifyCalls[2].replacesId, 0u) << "an id of an unknown origin was reused";
    // The server itself has not changed, so the old notification can still be clicked. Its id must
    // mean nothing to a host that did not adopt it.
    server.pressAction(id7, QStringLiteral("ACTION_DONE"));
    testing::settle();
    EXPECT_TRUE(answered.empty()) << "a click on a notification it cannot know was taken as ours";
    // Ends the round in order, so that the next one does not inherit notifications through the
    // state file.
    host->closeAllBeforeQuit();
  }
}

// A session bus of the test's own that starts no service on demand, so a notification server
// can really be missing.
class BusWithoutActivation {
 public:
  // Any failure returns early and leaves the address empty, which the test checks before it
  // connects.
  BusWithoutActivation() {
    QFile config(_directory.filePath(QStringLiteral("bus.conf")));
    if (!config.open(QIODevice::WriteOnly)) return;
    // No service directories are listed, so the bus has nothing it could start when a name is
    // missing.
    config.write(
        "<busconfig><type>session</type><listen>unix:tmpdir=/tmp</listen>"
        "<policy context=\"default\"><allow send_destination=\"*\" eavesdrop=\"true\"/>"
        "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>");
    config.close();
    // The daemon prints its address as its first line of output, and without forking it stays a
    // child that QProcess can end.
    _daemon.start(QStringLiteral("dbus-daemon"),
                  {QStringLiteral("--config-file=") + config.fileName(),
                   QStringLiteral("--print-address"), QStringLiteral("--nofork")});
    if (!_daemon.waitForReadyRead(5000)) return;
    _address = QString::fromUtf8(_daemon.readLine()).trimmed();
  }
  ~BusWithoutActivation() {
    _daemon.terminate();
    _daemon.waitForFinished(2000);
  }

  QString address() const { return _address; }

 private:
  // Declared before the daemon and so destroyed after it, which keeps the configuration in place
  // while the daemon runs.
  QTemporaryDir _directory;
  QProcess _daemon;
  QString _address;
};

TEST(NotificationsWithoutAServer, AreShownWhenAServerAppearsWithTheirButtons) {
  BusWithoutActivation bus;
  ASSERT_FALSE(bus.address().isEmpty()) << "no private bus";
  QDBusConnection connection =
      QDBusConnection::connectToBus(bus.address(), QStringLiteral("center-without-server"));
  ASSERT_TRUE(connection.isConnected());
  testing::ManualClock clock{kNow};
  const QMap<QString, QString> labels = MenuState::defaultLabels();
  int chimes = 0;
  {
    // The inner scope destroys the center before its connection is given up by name below.
    NotificationCenter center(
        clock, connection, labels, [&] { ++chimes; }, std::chrono::milliseconds(50));
    // Due at two minutes, with the clock then moved to three, so it comes due while nobody owns
    // the server's name.
    center.sync({item(7, kNow + 2 * kMinute)});
    clock.advanceMs(3 * kMinute);
    ASSERT_TRUE(waitUntil([&] { return chimes == 1; })) << "due, with no server to show it";
    // Lets the attempt without a server run to its end before one appears.
    testing::settle();

    TestNotificationServer server(
        {QStringLiteral("actions"), QStringLiteral("body"), QStringLiteral("body-markup")},
        bus.address());
    ASSERT_TRUE(server.ownsName());
    ASSERT_TRUE(waitUntil([&] { return server.notifyCalls.size() == 1; }));
    EXPECT_EQ(server.notifyCalls[0].summary, QStringLiteral("Reminder 7"));
    EXPECT_EQ(server.notifyCalls[0].actions.size(), 10) << "the body click and four buttons";
    // The chime was already played when the reminder came due, so showing it late is silent.
    EXPECT_EQ(chimes, 1);
  }
  QDBusConnection::disconnectFromBus(QStringLiteral("center-without-server"));
}

TEST(NotificationPermission, IsRefusedWhenNoServerAnswers) {
  testing::ManualClock clock{kNow};
  const QMap<QString, QString> labels = MenuState::defaultLabels();
  int chimes = 0;
  // A connection name that was never opened gives a disconnected connection, so calls fail without
  // waiting for a reply.
  NotificationCenter center(clock, QDBusConnection(QStringLiteral("no-such-bus")), labels,
                            [&] { ++chimes; });
  EXPECT_FALSE(testing::awaitTask(center.requestPermission()));
  center.deliver(request(1));
  // Checked right after deliver with no event loop in between, so the chime has to be played
  // within the call.
  EXPECT_EQ(chimes, 1) << "the chime plays without a notification server";
}

}  // namespace
}  // namespace tickvale
